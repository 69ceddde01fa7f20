// Barcodes read from shelf photos, added to a count.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { addTally, tallyCodes } from '../../ui/screens/count/shelf-photos.ts';

const products = [
  { sku: 'tea', barcodes: ['111'], units: [{ id: 'c', name: 'Carton', factor: 12, price: 1, barcodes: ['112'] }] },
  { sku: 'rice', barcodes: ['221', '222'] },
];

test('a carton counts its pieces, unknown codes are kept apart, and a product not in the count joins at its end', () => {
  const tally = tallyCodes(['112', '111', '111', '999', '222', '221'], products);
  assert.deepEqual([...tally.pieces], [['tea', 14], ['rice', 2]]);
  assert.deepEqual(tally.unknown, ['999']);
  // Thousandths of a typed count, as the core reads them (nothing readable is 0).
  const typed = (text: string) => (/^\d+(\.\d{1,3})?$/.test(text) ? Math.round(Number(text) * 1000) : 0);
  const count = { mode: 'cycle' as const, skus: ['tea', 'oil'], vals: { tea: '2.5', oil: '3' }, review: false, started: '09:00' };
  assert.deepEqual(addTally(count, tally.pieces, typed), { ...count, skus: ['tea', 'oil', 'rice'], vals: { tea: '16.5', oil: '3', rice: '2' } });
});
