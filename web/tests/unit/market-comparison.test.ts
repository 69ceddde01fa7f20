// The market comparison's answer as the card says it: the count alone below
// five shops (or when the relay left a figure out), else the spread and rank.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { comparisonLines } from '../../ui/screens/edge/market.ts';
import { setLang } from '../../ui/shell/lang.ts';

test('the comparison speaks the count, or the quarters to one decimal and the rank', () => {
  setLang('en');
  const cases: [string, Parameters<typeof comparisonLines>[0], string[]][] = [
    ['too few shops', { count: 3 }, ['Only 3 shops in the same trade and city yet; the comparison shows from 5']],
    ['a figure left out', { count: 9, low: 1200, mid: 1800, rank: 40 }, ['Only 9 shops in the same trade and city yet; the comparison shows from 5']],
    [
      'five shops and more',
      { count: 12, low: 1250, mid: 1875, high: 2410, rank: 67 },
      ['A quarter are below: 12.5%', 'Middle: 18.8%', 'A quarter are above: 24.1%', 'You are above 67% of shops like yours'],
    ],
  ];
  for (const [name, answer, lines] of cases) assert.deepEqual(comparisonLines(answer), lines, name);
  setLang('ar');
  assert.deepEqual(comparisonLines({ count: 2 }), ['لسه 2 محل بس في نفس النشاط والمدينة، المقارنة بتظهر من 5']);
});
