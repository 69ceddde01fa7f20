// The automatic network's own writes: kept while the PCs settle who seals,
// sealed and sent to all once this PC leads, and journalled either way.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Command } from '../../core/calls.ts';
import { memoryKv } from '../../device/device-kv.ts';
import { JOURNAL_KEY } from '../../network/journal.ts';
import { kvOutbox } from '../../network/outbox.ts';
import { writeEach } from '../../ledger/write-gate.ts';
import { keepWhileSettling, sealOnCaptain } from '../../network/own-writes.ts';
import { capital } from './fixtures.ts';
import { captainDevice, ManualTimers, memberDevice, MemoryHub, openShop, opIds, sale } from './network-fixtures.ts';

const MEMBER = 'member-000a';

async function shopWithMember() {
  const hub = new MemoryHub();
  const captain = await captainDevice(hub);
  await openShop(captain, [MEMBER]);
  const member = await memberDevice(hub, MEMBER, new ManualTimers());
  hub.connect(member.link, member.side);
  await hub.settle();
  return { hub, captain, member };
}

const journal = (kv: { get<T>(key: string): T | undefined }) => (kv.get<Command[]>(JOURNAL_KEY) ?? []).map((c) => c.opId);

test('while the network settles a command waits in the outbox and the journal, told apart from an absent captain', async () => {
  const kv = memoryKv();
  const answer = await keepWhileSettling(kv, [sale('s1'), sale('s2')]);
  assert.deepEqual(answer, { ok: false, queued: true, settling: true });
  assert.deepEqual(kvOutbox(kv).list().map((c) => c.opId), ['s1', 's2']);
  assert.deepEqual(journal(kv), ['s1', 's2']);
});

test('the captain seals its own write once, journals it and sends it to every member', async () => {
  const { hub, captain, member } = await shopWithMember();
  await captain.write(sale('own-1'));
  await captain.write(sale('own-1'));
  await hub.settle();
  assert.equal(opIds(captain.core).filter((id) => id === 'own-1').length, 1);
  assert.deepEqual(opIds(member.core), opIds(captain.core));
  assert.ok(journal(captain.kv).includes('own-1'));
});

test('what a PC kept while settling is sealed when it leads; a command leaves the outbox only sealed or refused by the books', async () => {
  const { hub, captain, member } = await shopWithMember();
  const outbox = kvOutbox(captain.kv);
  for (const command of [sale('kept-1'), sale('kept-2', 'nobody')]) outbox.add(command);

  captain.ledger.locked = 'chain';
  await captain.side.sealKept(outbox);
  assert.deepEqual(outbox.list().map((c) => c.opId), ['kept-1', 'kept-2'], 'a read-only ledger keeps them for the next lead');

  captain.ledger.locked = undefined;
  await captain.side.sealKept(outbox);
  await hub.settle();
  assert.deepEqual(outbox.list(), []);
  assert.ok(opIds(captain.core).includes('kept-1'));
  assert.ok(!opIds(captain.core).includes('kept-2'), 'signed by nobody the shop knows');
  assert.deepEqual(captain.side.refused.map((r) => r.opId), ['kept-2'], 'the refused one is listed for the card');
  assert.deepEqual(opIds(member.core), opIds(captain.core));
});

test('an import sealed on the captain reaches every member, and a member\'s sale sent meanwhile is sealed after it', async () => {
  const { hub, captain, member } = await shopWithMember();
  const imported = Array.from({ length: 1200 }, (_, i) => capital(i + 1));
  let memberSale: Promise<unknown> | undefined;
  const written = await sealOnCaptain(captain.kv, captain.side)(imported, () =>
    writeEach(captain.core, captain.ledger, imported, async (done) => {
      if (done === 1000) memberSale = member.side.submitViaCaptain([sale('during-import')]);
      // The member's sale reaches the captain, which is busy with the import.
      await new Promise((resolve) => setImmediate(resolve));
    }),
  );
  assert.ok(written.ok && written.events.length === 1200);
  assert.equal(((await memberSale) as { ok: boolean }).ok, true);
  await hub.settle();
  const ids = opIds(captain.core);
  assert.deepEqual(ids.slice(-1201), [...imported.map((c) => c.opId), 'during-import']);
  assert.deepEqual(opIds(member.core), ids);
});
