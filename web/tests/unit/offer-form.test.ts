// A new offer from its form's fields.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { OfferFields } from '../../ui/screens/promos/offer-form.ts';
import { daysAfter, offerFromForm } from '../../ui/screens/promos/offer-form.ts';
import { MoneyTexts } from '../../ui/shell/money.ts';

const base: OfferFields = { name: 'Tea 2+1', kind: 'pct', on: 'sku:tea', value: '', buy: '2', free: '1', from: '2026-03-01', to: '2026-03-08' };

test('percent in hundredths, an amount in minor units, buy-and-get-free without a value; anything missing is refused', async () => {
  const money = new MoneyTexts(await startEmbeddedCore());
  const read = { qty: (t: string) => money.parseQuantity(t), money: (t: string) => money.parse(t) };
  const made = (f: Partial<OfferFields>) => offerFromForm({ ...base, ...f }, 'o1', read);
  assert.deepEqual(made({ value: '12.5' }), { id: 'o1', name: 'Tea 2+1', kind: 'pct', value: 1250, sku: 'tea', from: '2026-03-01', to: '2026-03-08', active: true });
  assert.equal(made({ kind: 'amount', value: '1.50', on: 'cat:Drinks' })?.category, 'Drinks');
  assert.equal(made({ kind: 'amount', value: '1.50' })?.value, 150);
  assert.deepEqual(made({ kind: 'bogo', value: '' }), { id: 'o1', name: 'Tea 2+1', kind: 'bogo', value: 0, sku: 'tea', buy: 2, free: 1, from: '2026-03-01', to: '2026-03-08', active: true });
  const refused: Partial<OfferFields>[] = [
    { value: '' }, { value: '0' }, { value: 'x' }, { name: ' ', value: '10' }, { on: '', value: '10' }, { from: '', value: '10' }, { kind: 'bogo', buy: '' }, { kind: 'other', value: '10' },
  ];
  for (const f of refused) assert.equal(made(f), undefined, JSON.stringify(f));
  assert.equal(daysAfter('2026-02-25', 7), '2026-03-04');
});
