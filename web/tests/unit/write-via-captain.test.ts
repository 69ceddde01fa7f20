// The write gate on a member speaks what became of its commands: sealed,
// waiting for the captain or for the network to settle (a queued sale
// leaves the till), or refused.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Command, SealedEvent } from '../../core/calls.ts';
import type { App } from '../../ui/model.ts';
import { emptySale } from '../../ui/screens/sell/sale-state.ts';
import { errorText } from '../../ui/shell/error-texts.ts';
import { setLang } from '../../ui/shell/lang.ts';
import type { CaptainAnswer } from '../../ui/shell/network-hooks.ts';
import { CAPTAIN_AWAY, CAPTAIN_REFUSED, sealedByCaptain, STILL_SETTLING } from '../../ui/shell/write-via-captain.ts';

const sale: Command = { type: 'sale', opId: 's1', date: '2026-01-05', by: 'st1' };
const expense: Command = { type: 'expense', opId: 'e1', date: '2026-01-05', by: 'st1' };
const event = { seq: 9, opId: 's1', hash: 'h' } as SealedEvent;

test('a member hears the captain sealed, kept or refused its commands', async () => {
  setLang('en');
  const cases: [string, Command, CaptainAnswer, { result?: SealedEvent[]; toast: string; error: boolean; cartLeft: number }][] = [
    ['sealed', sale, { ok: true, events: [event] }, { result: [event], toast: 'Sold', error: false, cartLeft: 1 }],
    ['queued sale', sale, { ok: false, queued: true }, { toast: CAPTAIN_AWAY(), error: false, cartLeft: 0 }],
    ['kept while the network settles', sale, { ok: false, queued: true, settling: true }, { toast: STILL_SETTLING(), error: false, cartLeft: 0 }],
    ['queued expense', expense, { ok: false, queued: true }, { toast: CAPTAIN_AWAY(), error: false, cartLeft: 1 }],
    ['refused, known code', sale, { ok: false, queued: false, code: 'INSUFFICIENT_STOCK' }, { toast: errorText('INSUFFICIENT_STOCK'), error: true, cartLeft: 1 }],
    ['refused, other code', sale, { ok: false, queued: false, code: 'NOT_SAVED' }, { toast: CAPTAIN_REFUSED(), error: true, cartLeft: 1 }],
  ];
  for (const [name, command, answer, want] of cases) {
    const toasts: [string, boolean][] = [];
    const model = { sale: { ...emptySale(), cart: [{ sku: 'pen' }], opId: 's1' } };
    const app = { model, toast: (t: string, e = false) => toasts.push([t, e]), beep() {}, draw() {} } as unknown as App;
    const sent: Command[][] = [];
    const result = await sealedByCaptain(app, async (c) => (sent.push(c), answer), [command], 'Sold');
    assert.deepEqual(sent, [[command]], name);
    assert.deepEqual(result, want.result, name);
    assert.deepEqual(toasts, [[want.toast, want.error]], name);
    assert.equal(model.sale.cart.length, want.cartLeft, name);
  }
});
