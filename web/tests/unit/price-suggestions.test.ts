// Suggested prices keep the margin and round up to the step of 0.25, and only
// a price that would rise is suggested.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { App } from '../../ui/model.ts';
import { suggestionFor } from '../../ui/screens/buy/price-suggestions.ts';

const shop = (price: number) => ({ model: { productIndex: new Map([['tea', { sku: 'tea', name: 'شاي', price }]]) } }) as unknown as App;

test('a suggested price keeps the margin, rounded up to a quarter', () => {
  const cases: [why: string, price: number, oldCost: number | null, newCost: number | null, suggested: number | undefined][] = [
    ['12.00 at cost 10.00, now 12.00: 14.40 rounds up to 14.50', 1200, 1000, 1200, 1450],
    ['an exact quarter stays', 1000, 800, 1000, 1250],
    ['a cost that fell is no suggestion', 1200, 1000, 900, undefined],
    ['the same cost is no suggestion', 1200, 1000, 1000, undefined],
    ['never bought before', 1200, null, 1000, undefined],
    ['no sale price', 0, 1000, 1200, undefined],
    ['a price below cost rises with the cost too', 100, 1000, 1001, 125],
  ];
  for (const [why, price, oldCost, newCost, suggested] of cases)
    assert.equal(suggestionFor(shop(price), 'tea', oldCost, newCost)?.suggested, suggested, why);
  assert.equal(suggestionFor(shop(1200), 'other', 1000, 1200), undefined, 'an unknown product');
});
