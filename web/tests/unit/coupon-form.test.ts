// A new coupon from its form's fields.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { CouponFields } from '../../ui/screens/promos/coupons.ts';
import { couponFromForm } from '../../ui/screens/promos/coupons.ts';
import { couponCode, giftCode } from '../../ui/screens/promos/random-code.ts';
import { MoneyTexts } from '../../ui/shell/money.ts';

const base: CouponFields = { code: ' eid25 ', kind: 'pct', value: '12.5', min: '', uses: '1', customer: '', from: '2026-03-01', to: '2026-03-31' };

test('a coupon: code upper-cased, percent in hundredths, empty uses is unlimited; anything missing is refused', async () => {
  const money = new MoneyTexts(await startEmbeddedCore());
  const read = { qty: (t: string) => money.parseQuantity(t), money: (t: string) => money.parse(t) };
  const made = (f: Partial<CouponFields>) => couponFromForm({ ...base, ...f }, read);
  assert.deepEqual(made({}), { code: 'EID25', kind: 'pct', value: 1250, maxUses: 1, from: '2026-03-01', to: '2026-03-31', active: true });
  assert.deepEqual(made({ kind: 'amount', value: '20', min: '100', uses: '', customer: ' c7 ' }), {
    code: 'EID25', kind: 'amount', value: 2000, minTotal: 10000, customerId: 'c7', from: '2026-03-01', to: '2026-03-31', active: true,
  });
  const refused: Partial<CouponFields>[] = [{ code: ' ' }, { value: '0' }, { value: 'x' }, { min: 'x' }, { uses: '0' }, { uses: '1.5' }, { to: '' }, { kind: 'bogo' }];
  for (const f of refused) assert.equal(made(f), undefined, JSON.stringify(f));
});

test('generated codes', () => {
  for (let i = 0; i < 50; i++) {
    assert.match(couponCode(), /^QV-[0-9A-Z]{4}$/);
    assert.match(giftCode(), /^GC-[0-9A-Z]{1,4}[0-9A-Z]{1,2}$/);
  }
});
