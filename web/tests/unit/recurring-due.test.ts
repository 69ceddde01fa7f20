// Recurring plans coming due: months, and weeks across the turn of the year
// (2026 has 53 ISO weeks) that must neither skip nor repeat a week.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Plan } from '../../ui/screens/recurring/due.ts';
import { isDue, isoWeekKey, periodKey } from '../../ui/screens/recurring/due.ts';

const plan = (every: Plan['every'], day: number, more: Partial<Plan> = {}): Plan => ({
  id: 'p', name: 'Rent', kind: 'expense', every, day, amount: 100, category: 'rent', from: '2020-01-01', active: true, ...more,
});

test('ISO week keys at the turn of the year', () => {
  const keys: [string, string][] = [
    ['2026-12-28', '2026-W53'],
    ['2026-12-31', '2026-W53'],
    ['2027-01-03', '2026-W53'],
    ['2027-01-04', '2027-W01'],
    ['2020-12-31', '2020-W53'],
    ['2021-01-03', '2020-W53'],
    ['2024-12-30', '2025-W01'],
    ['2025-01-01', '2025-W01'],
    ['2026-01-01', '2026-W01'],
  ];
  for (const [day, key] of keys) assert.equal(isoWeekKey(day), key, day);
});

// A Monday plan recorded whenever due, every day from 21 December 2026 to
// 17 January 2027: once each week, never twice, none missed.
test('a weekly plan is recorded once a week across 2026 into 2027', () => {
  for (const weekdayDue of [1, 5, 7]) {
    const weekly = plan('week', weekdayDue);
    let done: string | undefined;
    const recorded: string[] = [];
    for (let t = Date.UTC(2026, 11, 21); t <= Date.UTC(2027, 0, 17); t += 86400000) {
      const day = new Date(t).toISOString().slice(0, 10);
      if (isDue(weekly, day, done)) {
        recorded.push(day);
        done = periodKey(weekly, day);
      }
    }
    assert.deepEqual(recorded.map(isoWeekKey), ['2026-W52', '2026-W53', '2027-W01', '2027-W02'], `weekday ${weekdayDue}`);
  }
});

test('when a plan is due', () => {
  const cases: [string, Plan, string, string | undefined, boolean][] = [
    ['monthly, before its day', plan('month', 5), '2026-10-04', undefined, false],
    ['monthly, on its day', plan('month', 5), '2026-10-05', undefined, true],
    ['monthly, done this month', plan('month', 5), '2026-10-20', '2026-10', false],
    ['monthly, done last month', plan('month', 5), '2026-11-05', '2026-10', true],
    ['inactive', plan('month', 1, { active: false }), '2026-10-05', undefined, false],
    ['before it starts', plan('month', 1, { from: '2026-10-10' }), '2026-10-09', undefined, false],
    ['weekly, Thursday plan on Wednesday', plan('week', 4), '2026-12-30', undefined, false],
    ['weekly, done on 28 December, asked on 1 January', plan('week', 1), '2027-01-01', '2026-W53', false],
  ];
  for (const [why, p, day, done, due] of cases) assert.equal(isDue(p, day, done), due, why);
});
