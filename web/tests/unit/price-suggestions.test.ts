// Suggested sale prices after a supplier raises costs, from purchases the core sealed.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Command } from '../../core/calls.ts';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { App, ProductRow } from '../../ui/model.ts';
import { keepingMargin, suggestionsOf } from '../../ui/screens/products/price-suggestions.ts';

const day = '2026-03-02';

test('the old margin on the new cost, rounded up to 25 minor units', () => {
  // Old 10.00, new 12.00, price 15.00: a third of the price is margin, so 18.00.
  assert.equal(keepingMargin(1000, 1200, 1500), 1800);
  assert.equal(keepingMargin(900, 1000, 1250), 1400);
  assert.equal(keepingMargin(0, 1000, 1250), 1250);
});

test('only products of the latest purchase that cost more than in the one before', async () => {
  const core = await startEmbeddedCore();
  const products = [
    { sku: 'tea', name: 'Tea', price: 1500 },
    { sku: 'rice', name: 'Rice', price: 3900 },
    { sku: 'salt', name: 'Salt', price: 500 },
    { sku: 'free', name: 'Sample', price: 0 },
  ];
  const buy = (opId: string, lines: [string, number, number][]): Command => ({
    type: 'purchase', opId, date: day, loc: 'shop', taxRateBp: 0, supplierId: 'nile',
    lines: lines.map(([sku, qty, unitCost]) => ({ sku, qty, unitCost })), payments: [],
  });
  const commands: Command[] = [
    ...products.map((product, i): Command => ({ type: 'productUpsert', opId: `p${i}`, date: day, product })),
    buy('b1', [['tea', 12000, 1000], ['rice', 5000, 3100], ['free', 1000, 100]]),
    // The tea rises, the rice falls, the salt is new and the sample has no price.
    buy('b2', [['tea', 6000, 1200], ['rice', 5000, 3000], ['salt', 1000, 300], ['free', 1000, 200]]),
  ];
  const posted = core.call('postAll', { commands });
  assert.ok(posted.ok, posted.ok ? '' : posted.error.message);
  const app = { core, model: { productIndex: new Map(products.map((p) => [p.sku, p as unknown as ProductRow])) } } as unknown as App;
  const bought = posted.value.filter((e) => e.type === 'purchase');
  assert.deepEqual(suggestionsOf(app, bought), [{ sku: 'tea', name: 'Tea', oldCost: 1000, newCost: 1200, price: 1500, suggested: 1800 }]);
});
