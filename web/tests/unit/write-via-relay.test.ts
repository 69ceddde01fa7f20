// The write gate on an owner's remote viewer sends to the shop and records
// nothing here; it says whether the commands went, with or without a relay.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Command } from '../../core/calls.ts';
import type { App } from '../../ui/model.ts';
import { setLang } from '../../ui/shell/lang.ts';
import { RELAY_HOOKS } from '../../ui/shell/relay-hooks.ts';
import { submitCommand, submitCommands } from '../../ui/shell/write.ts';
import { AT_THE_SHOP, NO_INTERNET, SENT_TO_SHOP } from '../../ui/shell/write-via-relay.ts';

// No core and no store: anything recorded here would throw.
function remoteViewer(toasts: [string, boolean][]): App {
  const model = { saving: false, ledger: { store: {}, locked: false }, settings: { remote: { key: 'ABCDEFGHJKLMNPQRSTUVWXYZ23', box: 0 } }, user: { id: 'owner' } };
  return { model, toast: (t: string, e = false) => toasts.push([t, e]), beep() {}, draw() {} } as unknown as App;
}

test('a remote viewer hands its commands to the relay and records nothing', async () => {
  setLang('en');
  const cases: [string, ((app: App, commands: Command[]) => Promise<boolean>) | undefined, string | undefined, [string, boolean]][] = [
    ['no relay client', undefined, 'Expense saved', [NO_INTERNET(), true]],
    ['not sent', async () => false, 'Expense saved', [NO_INTERNET(), true]],
    ['sent, with the ok message', async () => true, 'Expense saved', [`Expense saved · ${AT_THE_SHOP()}`, false]],
    ['sent, no ok message', async () => true, undefined, [SENT_TO_SHOP(), false]],
  ];
  for (const [name, send, okMessage, toast] of cases) {
    const toasts: [string, boolean][] = [];
    const sent: Command[][] = [];
    RELAY_HOOKS.sendToShop = send && (async (app, commands) => (sent.push(commands), send(app, commands)));
    const app = remoteViewer(toasts);
    const result = await submitCommand(app, { type: 'expense', amount: 500 }, okMessage);
    assert.equal(result, undefined, name);
    assert.deepEqual(toasts, [toast], name);
    assert.equal(app.model.saving, false, name);
    if (send) {
      assert.equal(sent.length, 1, name);
      assert.deepEqual({ ...sent[0][0], opId: '' }, { type: 'expense', amount: 500, opId: '', date: sent[0][0].date, by: 'owner' }, name);
      assert.match(sent[0][0].opId, /./, name);
    }
  }
  delete RELAY_HOOKS.sendToShop;
});

test('commands that go together reach the relay as one list, in order', async () => {
  setLang('en');
  const sent: Command[][] = [];
  RELAY_HOOKS.sendToShop = async (_app, commands) => (sent.push(commands), true);
  const result = await submitCommands(remoteViewer([]), [{ type: 'expense', amount: 1 }, { type: 'transfer', amount: 2 }]);
  assert.equal(result, undefined);
  assert.deepEqual(sent.map((list) => list.map((c) => c.type)), [['expense', 'transfer']]);
  delete RELAY_HOOKS.sendToShop;
});
