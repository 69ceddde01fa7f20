// Which products a stock count takes, by its mode.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Candidate } from '../../ui/screens/count/choose.ts';
import { chooseCount, sliceSize } from '../../ui/screens/count/choose.ts';

const products = (n: number, f: (i: number) => Partial<Candidate> = () => ({})): Candidate[] =>
  Array.from({ length: n }, (_, i) => ({ sku: `p${i}`, stock: 1000, cost: 0, sold: 0, shortages: 0, ...f(i) }));

test('a daily slice is a seventh of the shop, at least three, never-counted first and then the oldest', () => {
  assert.deepEqual([1, 10, 21, 22, 30].map(sliceSize), [3, 3, 3, 4, 5]);
  const dates = ['2026-03-05', undefined, '2026-03-01', '2026-03-09', undefined, '2026-03-02'];
  const chosen = chooseCount('cycle', products(6, (i) => ({ counted: dates[i] })), Math.random);
  assert.deepEqual(chosen, ['p1', 'p4', 'p2']);
});

test('a full count takes every product in catalogue order', () => {
  assert.deepEqual(chooseCount('full', products(4, (i) => ({ stock: i })), Math.random), ['p0', 'p1', 'p2', 'p3']);
});

test('a surprise count draws five different products with stock, by weight', () => {
  const pool = products(9, (i) => ({ stock: i < 2 ? 0 : 1000 }));
  for (const r of [0, 0.5, 0.999999]) {
    const chosen = chooseCount('surprise', pool, () => r);
    assert.equal(new Set(chosen).size, 5);
    assert.ok(chosen.every((sku) => sku !== 'p0' && sku !== 'p1'));
  }
  // A product once found short weighs 6 against 1 each for the others.
  const weighted = products(3, (i) => ({ shortages: i === 2 ? 1 : 0 }));
  assert.equal(chooseCount('surprise', weighted, () => 0.5)[0], 'p2');
  assert.deepEqual(chooseCount('surprise', products(3, () => ({ stock: 0 })), Math.random), []);
});
