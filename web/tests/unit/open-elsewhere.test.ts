// Other tills' open sales at this till: which of them may be finished here,
// and taking one over.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { App } from '../../ui/model.ts';
import { openElsewhere, tillHooks } from '../../ui/screens/sell/from-network.ts';
import { heldActions } from '../../ui/screens/sell/held.ts';
import { POWER_LOG_KEY } from '../../ui/screens/sell/open-sale.ts';
import type { PowerEntry } from '../../ui/screens/sell/open-sale.ts';
import type { HoldRecord } from '../../ui/screens/sell/sale-state.ts';
import { emptySale } from '../../ui/screens/sell/sale-state.ts';
import { setLang } from '../../ui/shell/lang.ts';

const HERE = 'till-b';

function hold(opId: string, device: string, lines = 1, extra: Partial<HoldRecord> = {}): HoldRecord {
  const cart = Array.from({ length: lines }, (_, i) => ({ sku: `p${i}`, qty: 1, disc: 0, ws: false }));
  return { opId, device, name: 'Ali', at: '2026-03-01T10:15:00.000Z', total: 1500, lines: cart, ...extra };
}

// A till with the sealed opIds of its ledger, its key-value store and its draws.
function till(sealed: string[], section = 'sell') {
  const kv = new Map<string, unknown>();
  const draws: string[] = [];
  const model = { sale: emptySale(), section, local: {} as Record<string, unknown>, focus: undefined as unknown };
  const app = {
    model,
    deviceId: HERE,
    core: { call: (_: string, args: { opId: string }) => ({ ok: true, value: sealed.includes(args.opId) ? { opId: args.opId } : null }) },
    kvGet: (key: string, fallback: unknown) => (kv.has(key) ? kv.get(key) : fallback),
    kvSet: (key: string, value: unknown) => kv.set(key, value),
    draw: () => draws.push(model.section),
  } as unknown as App;
  return { app, model, kv, draws };
}

test('only other tills\' sales with lines and not sealed anywhere may be finished here', () => {
  const cases: [string, HoldRecord, boolean][] = [
    ['another till, open', hold('a1', 'till-a'), true],
    ['this till\'s own', hold('b1', HERE), false],
    ['an emptied cart', hold('a2', 'till-a', 0), false],
    ['sealed since it was sent', hold('a3', 'till-a'), false],
  ];
  const open = openElsewhere(cases.map(([, h]) => h), HERE, (opId) => opId === 'a3');
  for (const [name, h, shown] of cases) assert.equal(open.includes(h), shown, name);
});

test('the holds that arrive are kept for the till, and only the till and home draw them at once', () => {
  for (const [section, drawn] of [['sell', 1], ['home', 1], ['money', 0]] as const) {
    const { app, model, draws } = till(['a3'], section);
    tillHooks(app).gotHolds([hold('a1', 'till-a'), hold('b1', HERE), hold('a3', 'till-c')]);
    assert.deepEqual(model.sale.others.map((h) => h.opId), ['a1'], section);
    assert.equal(draws.length, drawn, section);
  }
});

test('a phone\'s scan is left alone on the scanner page and for a user who may not sell', () => {
  const cases: [string, string, string][] = [
    ['scanning here', 'scanner', 'admin'],
    ['no right to sell', 'home', 'stock'],
  ];
  for (const [name, section, role] of cases) {
    const { app, model, draws } = till([], section);
    Object.assign(model, { role, settings: {} });
    tillHooks(app).gotScan('6221000000010');
    assert.deepEqual([model.section, model.sale.cart.length, draws.length], [section, 0, 0], name);
  }
});

test('taking another till\'s sale asks first when this cart has lines, then opens it for payment and logs it', () => {
  setLang('en');
  const asked: string[] = [];
  const cases: [string, { cart: number; yes: boolean }, boolean][] = [
    ['empty cart, not asked', { cart: 0, yes: false }, true],
    ['own lines, answer yes', { cart: 2, yes: true }, true],
    ['own lines, answer no', { cart: 2, yes: false }, false],
  ];
  for (const [name, given, taken] of cases) {
    asked.length = 0;
    globalThis.confirm = (text?: string) => (asked.push(String(text)), given.yes);
    const { app, model, kv } = till([]);
    const own = hold('own', HERE, given.cart);
    Object.assign(model.sale, { cart: own.lines, opId: given.cart ? 'own' : undefined, coupon: 'EID25', quoteOpId: 'q1' });
    model.sale.others = [hold('a1', 'till-a', 3, { customer: 'Hoda', name: '' })];
    heldActions.holdTake(app, { dataset: { op: 'a1' } } as unknown as HTMLElement);
    assert.deepEqual(asked, given.cart ? ['Your open sale will be cleared to finish the other one?'] : [], name);
    const log = kv.get(POWER_LOG_KEY) as PowerEntry[] | undefined;
    if (!taken) {
      assert.deepEqual([model.sale.opId, model.sale.cart.length, model.sale.payOpen, log], ['own', 2, false, undefined], name);
      continue;
    }
    assert.deepEqual(
      [model.sale.opId, model.sale.cart.length, model.sale.customer, model.sale.payOpen, model.sale.coupon, model.sale.quoteOpId],
      ['a1', 3, 'Hoda', true, '', undefined],
      name,
    );
    assert.deepEqual(log?.map(({ opId, what, total, from }) => ({ opId, what, total, from })), [{ opId: 'a1', what: 'took', total: 1500, from: 'till-a' }], name);
  }
});

test('a sale sealed since the list came cannot be taken', () => {
  globalThis.confirm = () => true;
  const { app, model, kv } = till(['a1']);
  model.sale.others = [hold('a1', 'till-a')];
  heldActions.holdTake(app, { dataset: { op: 'a1' } } as unknown as HTMLElement);
  assert.deepEqual([model.sale.cart.length, model.sale.payOpen, kv.has(POWER_LOG_KEY)], [0, false, false]);
});
