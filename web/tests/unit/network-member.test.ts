// Members and captain together over a hub in memory: every device ends with
// the captain's log, every command sealed once, whatever the network did.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { SealedEvent } from '../../core/calls.ts';
import type { Core } from '../../core/core.ts';
import { writeCommand } from '../../ledger/write-gate.ts';
import type { Captain } from '../../network/captain.ts';
import { HEALED_KEY } from '../../network/heal.ts';
import { fillNetworkHooks } from '../../network/hooks.ts';
import { addToJournal } from '../../network/journal.ts';
import type { Member } from '../../network/member.ts';
import { OUTBOX_KEY } from '../../network/outbox.ts';
import type { App } from '../../ui/model.ts';
import type { CaptainAnswer, NetworkHooks } from '../../ui/shell/network-hooks.ts';
import { sealedLog } from './fixtures.ts';
import type { CaptainDevice, MemberDevice } from './network-fixtures.ts';
import { CAPTAIN_DEVICE, captainDevice, ManualTimers, MemoryHub, memberDevice, openShop, lastHash, opIds, sale, VERSION } from './network-fixtures.ts';

const A = 'member-000a';
const B = 'member-000b';

interface Shop { hub: MemoryHub; timers: ManualTimers; captain: CaptainDevice; a: MemberDevice; b: MemberDevice }

async function shop(): Promise<Shop> {
  const hub = new MemoryHub();
  const timers = new ManualTimers();
  const captain = await captainDevice(hub);
  await openShop(captain, [A, B]);
  const a = await memberDevice(hub, A, timers);
  const b = await memberDevice(hub, B, timers);
  hub.connect(a.link, a.side);
  hub.connect(b.link, b.side);
  await hub.settle();
  return { hub, timers, captain, a, b };
}

async function sameLog(captain: CaptainDevice, member: MemberDevice): Promise<void> {
  assert.equal(lastHash(member.core), lastHash(captain.core));
  const [ours, theirs] = [await member.store.load(), await captain.store.load()];
  assert.deepEqual(ours.map((e) => e.hash), theirs.map((e) => e.hash));
  assert.equal(member.ledger.count, theirs.length);
}

function onceEach(captain: CaptainDevice, opIdList: string[]): void {
  const sealed = opIds(captain.core);
  for (const opId of opIdList) assert.equal(sealed.filter((o) => o === opId).length, 1, opId);
}

async function reconnectedAllSealed(hub: MemoryHub, captain: CaptainDevice, member: MemberDevice, opIdList: string[]): Promise<void> {
  hub.connect(member.link, member.side);
  await hub.settle();
  assert.equal(member.side.status.outbox, 0);
  onceEach(captain, opIdList);
  await sameLog(captain, member);
}

test('two members and the captain ringing up sales at once end with one log, every sale once', async () => {
  const { hub, captain, a, b } = await shop();
  const submitted: Promise<CaptainAnswer>[] = [];
  const sealedHere: Promise<SealedEvent>[] = [];
  const names: string[] = [];
  for (let i = 0; i < 5; i++) {
    names.push(`a-${i}`, `b-${i}`, `c-${i}`);
    submitted.push(a.side.submitViaCaptain([sale(`a-${i}`)]), b.side.submitViaCaptain([sale(`b-${i}`)]));
    sealedHere.push(captain.write(sale(`c-${i}`)));
  }
  const results = Promise.all(submitted);
  await hub.settle();
  await Promise.all(sealedHere);
  for (const result of await results) assert.ok(result.ok && result.events.length === 1);
  await sameLog(captain, a);
  await sameLog(captain, b);
  onceEach(captain, names);
});

test('while the captain is away commands wait in the outbox, and are all sealed once when it is back', async () => {
  const { hub, timers, captain, a } = await shop();
  // The captain's socket alone closes: the hub drops what members send.
  captain.link.close();
  const unanswered = a.side.submitViaCaptain([sale('away-1')]);
  timers.advance(10_000);
  assert.deepEqual(await unanswered, { ok: false, queued: true });

  hub.down();
  assert.deepEqual(await a.side.submitViaCaptain([sale('away-2'), sale('away-3')]), { ok: false, queued: true });
  assert.deepEqual(a.kv.get<{ opId: string }[]>(OUTBOX_KEY)!.map((c) => c.opId), ['away-1', 'away-2', 'away-3']);
  assert.equal(a.side.status.outbox, 3);

  hub.startCaptain(captain.link, captain.side);
  await reconnectedAllSealed(hub, captain, a, ['away-1', 'away-2', 'away-3']);
});

test('a connection dropped half way through a flush loses nothing, and what was sealed is not sealed again', async () => {
  const { hub, captain, a } = await shop();
  hub.down();
  await a.side.submitViaCaptain([sale('out-1'), sale('out-2'), sale('out-3')]);
  hub.startCaptain(captain.link, captain.side);
  hub.connect(a.link, a.side);
  // The hello went out; two commands reach the captain, then the socket dies.
  a.link.sendsLeft = 2;
  await hub.settle();
  assert.equal(a.link.open, false);
  onceEach(captain, ['out-1', 'out-2']);
  assert.equal(a.side.status.outbox, 3);

  await reconnectedAllSealed(hub, captain, a, ['out-1', 'out-2', 'out-3']);
});

test('a member that missed a broadcast says hello again and catches up instead of refusing what follows', async () => {
  const { hub, captain, a } = await shop();
  a.link.losing = 1;
  await captain.write(sale('missed'));
  await captain.write(sale('after-gap'));
  await hub.settle();
  assert.equal(a.link.sent.filter((t) => JSON.parse(t).t === 'hello').length, 2);
  assert.equal(a.side.status.error, '');
  await sameLog(captain, a);
});

test('refused commands are reported and leave the outbox; join refusals reach the status', async () => {
  const { hub, timers, captain, a } = await shop();
  const refused = await a.side.submitViaCaptain([sale('too-many', undefined, 1_000_000)]);
  assert.deepEqual(refused, { ok: false, queued: false, code: 'INSUFFICIENT_STOCK' });
  assert.deepEqual(a.side.status.refused, [{ opId: 'too-many', code: 'INSUFFICIENT_STOCK' }]);
  assert.equal(a.side.status.outbox, 0);

  const old = await memberDevice(hub, B, timers, '1.3.9');
  hub.connect(old.link, old.side);
  const stranger = await memberDevice(hub, 'stranger-01', timers);
  hub.connect(stranger.link, stranger.side);
  await hub.settle();
  assert.deepEqual([old.side.status.error, old.side.status.needVersion], ['VERSION', VERSION]);
  assert.equal(stranger.side.status.error, 'WAIT');
  assert.equal(stranger.link.open, true);
  timers.advance(10_000);
  assert.equal(stranger.link.open, false);
  assert.deepEqual([...captain.side.members.values()], [A, B]);

  // A waiting device hears nothing of the shop's sales or open carts.
  hub.connect(stranger.link, stranger.side);
  await hub.settle();
  const from = captain.link.sent.length;
  await a.side.submitViaCaptain([sale('while-waiting')]);
  a.side.shareHold({ opId: 'cart-a', device: A, name: 'Ali', at: '', total: 500, lines: [{ sku: 'pen', qty: 1, disc: 0, ws: false }] });
  await hub.settle();
  const toStranger = captain.link.sent.slice(from).map((t) => JSON.parse(t)).filter((e) => e.to === stranger.link.id || e.to === '*');
  assert.deepEqual(toStranger, []);
  assert.deepEqual(stranger.holds, []);

  // Its socket drops before the asked-for close; the owner lets it in and
  // its next hello is answered: the old wait closes nothing any more.
  timers.advance(5_000);
  stranger.link.close();
  await captain.write({ type: 'deviceJoin', opId: 'join-stranger', date: '2026-01-05', deviceId: 'stranger-01', name: 'Phone' });
  hub.connect(stranger.link, stranger.side);
  await hub.settle();
  assert.equal(stranger.side.status.error, '');
  assert.equal(stranger.ledger.count, captain.ledger.count);
  timers.advance(10_000);
  assert.equal(stranger.link.open, true);
});

test('a member with work the captain never sealed keeps its log for export, re-queues its journal and catches up anew', async () => {
  const { hub, captain, a } = await shop();
  hub.down();
  // Alone, the member sealed three sales of its own; two are in its journal.
  // A screen it added registered itself there, never journalled: the owner
  // let that screen in on the captain as well, so it is not lost work.
  const own = [sale('own-1'), sale('own-2'), sale('own-3')];
  const screen = { type: 'deviceJoin', date: '2026-01-05', deviceId: 'screen-0002', name: 'Screen' };
  for (const command of [...own, { ...screen, opId: 'own-join' }]) assert.ok((await writeCommand(a.core, a.ledger, command)).ok);
  addToJournal(a.kv, own.slice(0, 2));
  hub.startCaptain(captain.link, captain.side);
  await captain.write(sale('captain-meanwhile'));
  await captain.write({ ...screen, opId: 'captain-join' });
  const held = a.ledger.count;

  hub.connect(a.link, a.side);
  await hub.settle();
  assert.equal(a.discarded.length, 1);
  assert.equal(a.discarded[0].count, held);
  assert.deepEqual(a.kv.get(HEALED_KEY), { at: '2026-01-05T10:00:00Z', sent: 2, lost: 1 });
  assert.equal(a.reloads, 1);
  assert.equal((await a.store.load()).length, 0);

  // The page starts again: hello from nothing, the whole log, the re-queued work.
  a.link.close();
  hub.connect(a.link, a.side);
  await hub.settle();
  onceEach(captain, ['own-1', 'own-2', 'captain-meanwhile']);
  assert.equal(opIds(captain.core).includes('own-3'), false);
  await sameLog(captain, a);
});

test('a captain of another shop wipes nothing: the member keeps its log and reports the difference', async () => {
  const { hub, timers, captain } = await shop();
  const theirs = await sealedLog(3, 7);
  const m = await memberDevice(hub, A, timers);
  assert.ok(m.core.call('fromEvents', { events: theirs }).ok);
  await m.store.append(theirs);
  Object.assign(m.ledger, { count: 3, lastHash: theirs[2].hash });

  hub.connect(m.link, m.side);
  await hub.settle();
  assert.equal(m.side.status.error, 'OTHER_SHOP');
  assert.deepEqual((await m.store.load()).map((e) => e.hash), theirs.map((e) => e.hash));
  assert.equal(lastHash(m.core), theirs[2].hash);
  assert.deepEqual([m.discarded.length, m.reloads], [0, 0]);
  assert.notEqual(lastHash(captain.core), theirs[2].hash);
});

test('a tampered event from the captain is refused whole: nothing is stored, nothing is wiped', async () => {
  const { hub, captain, a } = await shop();
  a.link.losing = 1;
  const real = await captain.write(sale('real'));
  await hub.settle();
  const tampered: SealedEvent = { ...real, lines: (real.lines as { debit: number }[]).map((l) => ({ ...l, debit: l.debit * 10 })) };
  const before = await a.store.load();

  await a.side.receive(JSON.stringify({ t: 'events', events: [tampered] }));
  assert.equal(a.side.status.error, 'CHAIN_BROKEN');
  assert.equal((await a.store.load()).length, before.length);
  assert.equal(a.ledger.count, before.length);
  assert.equal(lastHash(a.core), before.at(-1)!.hash);

  const whole = (await captain.store.load()).map((e) => (e.opId === 'real' ? tampered : e));
  await a.side.receive('{"t":"resync"}');
  await a.side.receive(JSON.stringify({ t: 'events', events: whole }));
  assert.deepEqual((await a.store.load()).map((e) => e.hash), before.map((e) => e.hash));
  assert.deepEqual([a.discarded.length, a.reloads], [0, 0]);
});

test('a member holding nothing takes a resync and the whole log without healing', async () => {
  const { hub, timers, captain } = await shop();
  const fresh = await memberDevice(hub, A, timers);
  await fresh.side.receive('{"t":"resync"}');
  await fresh.side.receive(JSON.stringify({ t: 'events', events: await captain.store.load() }));
  await sameLog(captain, fresh);
  assert.deepEqual([fresh.discarded.length, fresh.reloads], [0, 0]);
});

test('holds and scans travel between members through the captain', async () => {
  const { hub, captain, a, b } = await shop();
  a.side.shareHold({ opId: 'open-a', device: A, name: 'Ali', at: '2026-01-05T10:00:00Z', total: 500, lines: [] });
  a.side.shareHold({ opId: 'open-a', device: A, name: 'Ali', at: '2026-01-05T10:00:00Z', total: 500, lines: [{ sku: 'pen', qty: 1000, disc: 0, ws: false }] });
  assert.equal(a.side.sendScan(B, '6221000000017'), true);
  await hub.settle();
  assert.deepEqual(b.holds.at(-1)!.map((h) => h.opId), ['open-a']);
  assert.deepEqual(captain.holds.at(-1)!.map((h) => h.opId), ['open-a']);
  assert.deepEqual(b.scans, ['6221000000017']);
  hub.down();
  assert.equal(a.side.sendScan(B, '6221000000017'), false);
});

test('a till tells a captain that started anew its open sale when it connects, and an emptied cart nothing', async () => {
  const { hub, a, b } = await shop();
  const open = { opId: 'open-a', device: A, name: 'Ali', at: '2026-01-05T10:00:00Z', total: 500, lines: [{ sku: 'pen', qty: 1000, disc: 0, ws: false }] };
  hub.down();
  a.side.shareHold(open);
  b.side.shareHold({ ...open, opId: 'open-b', device: B });
  b.side.shareHold(undefined);
  const fresh = await captainDevice(hub);
  await openShop(fresh, [A, B]);
  hub.connect(a.link, a.side);
  hub.connect(b.link, b.side);
  await hub.settle();
  assert.deepEqual(fresh.holds.map((list) => list.map((h) => h.opId)), [['open-a']]);
});

test('a phone offers every other device the shop let in as a scan target; the captain offers those connected', async () => {
  const { hub, captain, a } = await shop();
  const targets = (side: Member | Captain, core: Core, deviceId: string) => {
    const hooks: NetworkHooks = {};
    fillNetworkHooks(hooks, () => side);
    return hooks.connectedDevices!({ core, deviceId } as unknown as App).map((d) => d.device);
  };
  assert.deepEqual(targets(a.side, a.core, A), [CAPTAIN_DEVICE, B]);
  assert.deepEqual(targets(captain.side, captain.core, CAPTAIN_DEVICE), [A, B]);
  hub.down();
  assert.deepEqual(targets(captain.side, captain.core, CAPTAIN_DEVICE), []);
});
