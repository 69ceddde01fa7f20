// The week's bars as drawn: heights scaled to the tallest, a floor of two
// units, and the order mirrored for a right-to-left page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { percentOfBp } from '../../ui/screens/reports/branches.ts';
import { lastSevenDays } from '../../ui/screens/reports/days.ts';
import { weekBars } from '../../ui/screens/reports/week-bars.ts';

const week = (values: number[]) => values.map((value, i) => ({ day: `d${i}`, value }));

test('bars: scaled to the tallest, at least two units, mirrored in Arabic', () => {
  const cases: [string, number[], boolean, number[], number[]][] = [
    ['a week without sales', [0, 0, 0, 0, 0, 0, 0], false, [2, 2, 2, 2, 2, 2, 2], [0, 106, 212, 318, 424, 530, 636]],
    ['one tall day and a tiny one', [0, 1, 0, 0, 0, 0, 10000], false, [2, 2, 2, 2, 2, 2, 110], [0, 106, 212, 318, 424, 530, 636]],
    ['half and quarter, right to left', [5000, 2500, 10000, 0, 0, 0, 0], true, [55, 28, 110, 2, 2, 2, 2], [636, 530, 424, 318, 212, 106, 0]],
  ];
  for (const [name, values, rtl, heights, xs] of cases) {
    const bars = weekBars(week(values), rtl);
    assert.deepEqual(bars.map((b) => b.height), heights, name);
    assert.deepEqual(bars.map((b) => b.x), xs, name);
    assert.deepEqual(bars.map((b) => b.y + b.height), Array(7).fill(130), name);
  }
});

test('the last seven days cross a month and a year end, oldest first', () => {
  assert.deepEqual(lastSevenDays('2027-01-03'), ['2026-12-28', '2026-12-29', '2026-12-30', '2026-12-31', '2027-01-01', '2027-01-02', '2027-01-03']);
  assert.deepEqual(lastSevenDays('2028-03-02').slice(0, 3), ['2028-02-25', '2028-02-26', '2028-02-27']);
});

test('a margin in basis points reads as a percent with one decimal', () => {
  for (const [bp, text] of [[0, '0.0'], [3333, '33.3'], [995, '10.0'], [-1250, '-12.5'], [10000, '100.0']] as const) assert.equal(percentOfBp(bp), text);
});
