// The kitchen's pure rules: reading the answer to "what is paid apart", which
// products are on the menu, and the amount on a ticket's pay button.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { Dish } from '../../ui/screens/kitchen/menu.ts';
import { isMenuItem, ticketAmount } from '../../ui/screens/kitchen/menu.ts';
import { readSplit } from '../../ui/screens/kitchen/split-answer.ts';
import { MoneyTexts } from '../../ui/shell/money.ts';

test('a split answer is read whole, or not at all', async () => {
  const money = new MoneyTexts(await startEmbeddedCore());
  const read = (answer: string) => readSplit(answer, (t) => money.parseQuantity(t));
  const cases: [string, ReturnType<typeof readSplit>][] = [
    ['2x1, 1x0.5', [{ index: 1, qty: 1000 }, { index: 0, qty: 500 }]],
    ['1×2', [{ index: 0, qty: 2000 }]],
    ['1*1،3×1', [{ index: 0, qty: 1000 }, { index: 2, qty: 1000 }]],
    ['١×٢', [{ index: 0, qty: 2000 }]],
    ['2X1,', [{ index: 1, qty: 1000 }]],
    ['', undefined],
    ['abc', undefined],
    ['0x1', undefined],
    ['1x0', undefined],
    ['1.5x1', undefined],
    ['1x2x3', undefined],
    ['2x1, abc', undefined],
  ];
  for (const [answer, takes] of cases) assert.deepEqual(read(answer), takes, answer);
});

test('the menu: a recipe or add-ons, or the menu category in the screen language', () => {
  const dish = (extra: Partial<Dish>): Dish => ({ sku: 's', name: 'n', price: 100, ...extra });
  const cases: [Partial<Dish>, boolean, boolean][] = [
    [{}, false, false],
    [{ category: 'منيو' }, true, false],
    [{ category: 'menu' }, false, true],
    [{ category: ' Menu ' }, false, true],
    [{ category: 'drinks' }, false, false],
    [{ recipe: [{ sku: 'milk', qty: 200 }] }, true, true],
    [{ recipe: [] }, false, false],
    [{ mods: [{ id: 'm', name: 'cheese', price: 0 }] }, true, true],
  ];
  for (const [extra, ar, en] of cases) {
    assert.equal(isMenuItem(dish(extra), 'ar'), ar, `ar ${JSON.stringify(extra)}`);
    assert.equal(isMenuItem(dish(extra), 'en'), en, `en ${JSON.stringify(extra)}`);
  }
});

test('the pay button: price and add-ons times the quantity, rounded line by line', () => {
  const dishes: Record<string, Dish> = {
    latte: { sku: 'latte', name: 'لاتيه', price: 3333, mods: [{ id: 'shot', name: 'شوت', price: 1000 }, { id: 'oat', name: 'شوفان', price: 500 }] },
  };
  const of = (sku: string) => dishes[sku];
  assert.equal(ticketAmount([{ sku: 'latte', qty: 1500, mods: ['shot', 'oat'] }], of), 7250);
  // 3333 × 0.5 = 1666.5 rounds up; an unknown dish or add-on counts nothing.
  assert.equal(ticketAmount([{ sku: 'latte', qty: 500 }, { sku: 'gone', qty: 1000 }, { sku: 'latte', qty: 1000, mods: ['gone'] }], of), 1667 + 3333);
});
