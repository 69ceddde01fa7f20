// The captain's side: who it lets in, how it brings a member's log up to
// date, and what it seals for whom.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { JOINS_KEY } from '../../network/admit.ts';
import { SENDERS_KEY } from '../../network/seal-for-member.ts';
import type { CaptainDevice } from './network-fixtures.ts';
import { captainDevice, MemoryHub, openShop, opIds, sale, STAFF, VERSION } from './network-fixtures.ts';

const MEMBER = 'member-000a';
const OTHER = 'member-000b';

async function shop(): Promise<{ hub: MemoryHub; captain: CaptainDevice }> {
  const hub = new MemoryHub();
  const captain = await captainDevice(hub);
  await openShop(captain, [MEMBER, OTHER]);
  return { hub, captain };
}

// What the captain sent to one hub member, from the moment asked.
function toMember(captain: CaptainDevice, id: string, from = 0) {
  return captain.link.sent.slice(from).map((t) => JSON.parse(t)).filter((e) => e.to === id || e.to === '*').map((e) => e.m);
}

test('a member in step gets the events after its own and the holds; a different history gets a resync and the whole log', async () => {
  const { hub, captain } = await shop();
  const events = captain.core.call('events', {});
  assert.ok(events.ok);
  const E = events.value;
  const n = E.length;
  const cases: { name: string; seq: number; hash: string; resync: boolean; sent: number }[] = [
    { name: 'matching hash at its last event', seq: n - 1, hash: E[n - 2].hash, resync: false, sent: 1 },
    { name: 'different hash at its last event', seq: n - 1, hash: 'f'.repeat(64), resync: true, sent: n },
    { name: 'more events than the captain', seq: n + 1, hash: 'f'.repeat(64), resync: true, sent: n },
    { name: 'no events', seq: 0, hash: '', resync: false, sent: n },
    { name: 'the same log', seq: n, hash: E[n - 1].hash, resync: false, sent: 0 },
  ];
  for (const c of cases) {
    const from = captain.link.sent.length;
    hub.fromMember('m9', { t: 'hello', device: MEMBER, seq: c.seq, hash: c.hash, ver: VERSION });
    await hub.settle();
    const got = toMember(captain, 'm9', from);
    assert.deepEqual(got.map((m) => m.t), c.resync ? ['peers', 'resync', 'events'] : ['peers', 'events', 'holds'], c.name);
    const sent = got.find((m) => m.t === 'events').events;
    assert.equal(sent.length, c.sent, c.name);
    if (c.sent) assert.equal(sent.at(-1).hash, E[n - 1].hash, c.name);
  }
  assert.equal(captain.side.members.get('m9'), MEMBER);
});

test('a hello from another version is refused with the captain version, and the device is no member', async () => {
  const { hub, captain } = await shop();
  hub.fromMember('m1', { t: 'hello', device: MEMBER, seq: 0, hash: '', ver: '1.3.9' });
  hub.fromMember('m2', { t: 'hello', device: OTHER, seq: 0, hash: '' });
  await hub.settle();
  assert.deepEqual(toMember(captain, 'm1'), [{ t: 'refused', opId: 'join', code: 'VERSION', detail: VERSION }]);
  assert.deepEqual(toMember(captain, 'm2'), [{ t: 'refused', opId: 'join', code: 'VERSION', detail: VERSION }]);
  assert.equal(captain.side.members.size, 0);
});

test('an unknown device is asked about once in the joins and told to wait each time', async () => {
  const { hub, captain } = await shop();
  for (let i = 0; i < 2; i++) hub.fromMember(`m${i + 1}`, { t: 'hello', device: 'stranger-01', seq: 0, hash: '', ver: VERSION });
  await hub.settle();
  for (const id of ['m1', 'm2']) assert.deepEqual(toMember(captain, id), [{ t: 'refused', opId: 'join', code: 'WAIT' }]);
  // The shop knows the captain and two members: the stranger would be the fourth.
  assert.deepEqual(captain.kv.get(JOINS_KEY), [{ device: 'stranger-01', name: 'Device 4', at: '2026-01-05T10:00:00Z' }]);
  assert.equal(captain.joins.length, 1);
  assert.equal(captain.side.members.size, 0);
});

test('a hub member that never said hello is refused its command, and its holds and scans go nowhere', async () => {
  const { hub, captain } = await shop();
  const before = opIds(captain.core).length;
  hub.fromMember('m1', { t: 'cmd', device: MEMBER, cmd: sale('sneaky') });
  hub.fromMember('m1', { t: 'hold', hold: { opId: 'h1', device: MEMBER, name: '', at: '', total: 500, lines: [{ sku: 'pen' }] } });
  hub.fromMember('m1', { t: 'scan', to: '', code: '6221000000017' });
  await hub.settle();
  assert.deepEqual(toMember(captain, 'm1'), [{ t: 'refused', opId: 'sneaky', code: 'NOT_JOINED' }]);
  assert.equal(opIds(captain.core).length, before);
  assert.deepEqual([captain.holds, captain.scans], [[], []]);
});

test('a command must be signed by the owner or an active staff member; the sender is the connection, not what the message says', async () => {
  const { hub, captain } = await shop();
  await captain.write({ type: 'staffUpsert', opId: 'staff-gone', date: '2026-01-05', staff: { id: 'staff-gone', name: 'Gone', role: 'cashier', codeHash: 'b'.repeat(64) } });
  await captain.write({ type: 'staffDisable', opId: 'disable-gone', date: '2026-01-05', id: 'staff-gone' });
  hub.fromMember('m1', { t: 'hello', device: MEMBER, seq: 0, hash: '', ver: VERSION });
  await hub.settle();
  const cases: { by?: string; answer: string }[] = [
    { by: 'somebody', answer: 'refused' },
    { by: 'staff-gone', answer: 'refused' },
    { by: undefined, answer: 'refused' },
    { by: STAFF, answer: 'done' },
    { by: 'owner', answer: 'done' },
  ];
  for (const [i, c] of cases.entries()) {
    const cmd = sale(`signed-${i}`, c.by);
    if (c.by === undefined) delete cmd.by;
    const from = captain.link.sent.length;
    // The message claims the other device; the captain believes the hello.
    hub.fromMember('m1', { t: 'cmd', device: OTHER, cmd });
    await hub.settle();
    const answer = toMember(captain, 'm1', from).find((m) => m.t !== 'events');
    assert.equal(answer.t, c.answer, String(c.by));
    if (c.answer === 'refused') assert.equal(answer.code, 'STAFF_NOT_FOUND');
    assert.equal(opIds(captain.core).includes(cmd.opId), c.answer === 'done', String(c.by));
  }
  const senders = captain.kv.get<{ opId: string; device: string }[]>(SENDERS_KEY) ?? [];
  assert.deepEqual(senders.map((s) => [s.opId, s.device]), [['signed-3', MEMBER], ['signed-4', MEMBER]]);
});

test('holds are kept per connection device and dropped once sealed; scans reach the device named', async () => {
  const { hub, captain } = await shop();
  hub.fromMember('m1', { t: 'hello', device: MEMBER, seq: 0, hash: '', ver: VERSION });
  hub.fromMember('m2', { t: 'hello', device: OTHER, seq: 0, hash: '', ver: VERSION });
  // m1 claims to speak for the other device's sale: it is filed as its own.
  hub.fromMember('m1', { t: 'hold', hold: { opId: 'open-1', device: OTHER, name: 'Ali', at: '', total: 500, lines: [{ sku: 'pen' }] } });
  await hub.settle();
  assert.deepEqual(captain.holds.at(-1)!.map((h) => [h.opId, h.device]), [['open-1', MEMBER]]);
  assert.deepEqual(toMember(captain, 'm2').at(-1).holds.map((h: { device: string }) => h.device), [MEMBER]);

  await captain.write(sale('open-1'));
  captain.side.shareHold(undefined);
  assert.deepEqual(captain.holds.at(-1), []);

  hub.fromMember('m1', { t: 'scan', to: OTHER, code: '111' });
  hub.fromMember('m1', { t: 'scan', to: '', code: '222' });
  await hub.settle();
  assert.ok(toMember(captain, 'm2').some((m) => m.t === 'scan' && m.code === '111'));
  assert.deepEqual(captain.scans, ['222']);
  assert.equal(captain.side.sendScan('nobody-here', '333'), false);
  assert.deepEqual(captain.side.connectedDevices(), [{ device: MEMBER, name: MEMBER }, { device: OTHER, name: OTHER }]);
});
