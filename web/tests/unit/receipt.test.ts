// The receipt's rows, read from a sale the core really sealed, and the
// picture's share of them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Command, SealedEvent } from '../../core/calls.ts';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { ProductRow, Role } from '../../ui/model.ts';
import { receiptText } from '../../ui/screens/receipt/rows.ts';
import { pictureRows } from '../../ui/screens/receipt/picture.ts';
import { setLang } from '../../ui/shell/lang.ts';
import { MoneyTexts } from '../../ui/shell/money.ts';
import { canOpen, navigation } from '../../ui/shell/navigation.ts';
import { SECTIONS } from '../../ui/shell/section-table.ts';
import { withDefaults } from '../../ui/shell/settings.ts';

const day = '2026-03-02';
const tea = { sku: 'tea', name: 'Tea', price: 1500, units: [{ id: 'box', name: 'Box', factor: 12, price: 16000 }] };
const pen = { sku: 'pen', name: 'Pen', price: 1500 };

// A shop with stock, a 10 % offer on pens, a coupon and a gift card; then the sale.
async function sealedSale(sale: Record<string, unknown>): Promise<{ event: SealedEvent; money: MoneyTexts }> {
  const core = await startEmbeddedCore();
  const commands: Command[] = [
    { type: 'productUpsert', opId: 'p1', date: day, product: tea },
    { type: 'productUpsert', opId: 'p2', date: day, product: pen },
    { type: 'stockCount', opId: 's1', date: day, sku: 'tea', loc: 'shop', counted: 100000, unitCost: 1000 },
    { type: 'stockCount', opId: 's2', date: day, sku: 'pen', loc: 'shop', counted: 10000, unitCost: 800 },
    { type: 'offerUpsert', opId: 'o1', date: day, offer: { id: 'pen10', name: 'Pens', sku: 'pen', kind: 'pct', value: 1000, from: '2026-03-01', to: '2026-03-31' } },
    { type: 'couponUpsert', opId: 'c1', date: day, coupon: { code: 'SAVE5', kind: 'amount', value: 500, from: '2026-03-01', to: '2026-03-31' } },
    { type: 'giftCardIssue', opId: 'g1', date: day, code: 'GIFT-1', amount: 2000, payments: [{ account: 'CASH:main', amount: 2000 }] },
    { type: 'sale', opId: 'sale', date: day, loc: 'shop', taxRateBp: 1400, ...sale },
  ];
  const posted = core.call('postAll', { commands });
  if (!posted.ok) throw new Error(posted.error.message);
  return { event: posted.value.at(-1)!, money: new MoneyTexts(core) };
}

const products = [tea, pen] as unknown as ProductRow[];
// Names sit in bidirectional isolates on the receipt; the seal runs left to right.
const named = (name: string) => `\u2068${name}\u2069`;
const rowsOf = (text: ReturnType<typeof receiptText>) => text.rows.map((r) => [r.kind, r.label, r.value, r.note ?? '']);

test('a sale in three payments and on credit, with a gift card, a coupon and an offer, reads as the receipt', async () => {
  setLang('en');
  const { event, money } = await sealedSale({
    customerId: 'Mona',
    lines: [
      { sku: 'tea', qty: 2000, unitPrice: 16000, unit: 'box' },
      { sku: 'pen', qty: 3000, unitPrice: 1500 },
      { sku: '*open*', qty: 1000, unitPrice: 700, name: 'Bag' },
    ],
    coupon: 'save5',
    gift: { code: 'GIFT-1', amount: 1500 },
    payments: [{ account: 'CASH:main', amount: 10000 }, { account: 'CARD', amount: 5000 }, { account: 'WALLET', amount: 1000 }],
  });
  const text = receiptText({ event, change: 0, gift: { code: 'GIFT-1', amount: 1500, left: 500 } }, products, money, withDefaults({ shopName: 'Al Nour' }));
  assert.equal(text.shop, 'Al Nour');
  assert.equal(text.heading, `${day} · #${event.seq}`);
  assert.equal(text.seal, `Seal: \u2066${event.hash.slice(0, 16)}\u2069`);
  assert.equal(text.mark, 'Made with Qorvana');
  // Nets after the coupon's share; the offer took 4.50 off the pens.
  assert.deepEqual(rowsOf(text), [
    ['line', `${named('Tea')} × 2 Box`, '315.64', ''],
    ['line', `${named('Pen')} × 3 piece`, '39.95', ''],
    ['line', `${named('Bag')} × 1 piece`, '6.91', ''],
    ['gift', 'Paid by gift card GIFT-1', '15.00', 'Left on the card 5.00'],
    ['coupon', 'Coupon SAVE5', '−5.00', ''],
    ['tax', 'Tax', '50.75', ''],
    ['total', 'Total', '413.25', ''],
    ['saved', `You saved 9.50 ${money.symbol()} today`, '', ''],
    ['paid', 'Cash', '100.00', ''],
    ['paid', 'Card', '50.00', ''],
    ['paid', 'Wallet', '10.00', ''],
    ['paid', 'Credit', '238.25', ''],
    ['customer', `Customer: ${named('Mona')} · on credit 238.25`, '', ''],
  ]);
  // The picture: the goods, a gap, then tax, total and every payment, credit too.
  const pictured = pictureRows(text).map((r) => r?.label);
  assert.deepEqual(pictured, [`${named('Tea')} × 2 Box`, `${named('Pen')} × 3 piece`, `${named('Bag')} × 1 piece`, undefined, 'Tax', 'Total', 'Cash', 'Card', 'Wallet', 'Credit']);
});

test('a cash sale with change: the change row, no customer, and no mark when it is switched off', async () => {
  setLang('ar');
  const { event, money } = await sealedSale({ lines: [{ sku: 'pen', qty: 1000, unitPrice: 1500 }], payments: [{ account: 'CASH:main', amount: 1539 }] });
  const text = receiptText({ event, change: 461 }, products, money, withDefaults({ receiptMark: false }));
  assert.equal(text.shop, 'Qorvana');
  assert.equal(text.customer, undefined);
  assert.equal(text.mark, undefined);
  assert.deepEqual(rowsOf(text), [
    ['line', `${named('Pen')} × 1 قطعة`, '13.50', ''],
    ['tax', 'الضريبة', '1.89', ''],
    ['total', 'الإجمالي', '15.39', ''],
    ['saved', `وفّرت 1.50 ${money.symbol()} النهارده`, '', ''],
    ['paid', 'كاش', '15.39', ''],
    ['change', 'الباقي', '4.61', ''],
  ]);
  // The picture says the change of the sale just made.
  assert.deepEqual(pictureRows(text).map((r) => r?.kind), ['line', undefined, 'tax', 'total', 'paid', 'change']);
});

test('every signed-in role may open the receipt, and no navigation group lists it', () => {
  const settings = withDefaults(undefined);
  const receipt = SECTIONS.get('receipt')!;
  for (const role of ['admin', 'cashier', 'stock', 'accountant'] as Role[]) {
    assert.ok(canOpen(receipt, role, settings), role);
    assert.ok(!navigation(SECTIONS, role, settings).some((g) => g.sections.includes(receipt)), role);
  }
  assert.equal(canOpen(receipt, null, settings), false);
});
