// The statements' period: a start after the end drags the end along, and
// an end before the start drags the start; a half-typed date changes nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { BooksState } from '../../ui/screens/books/state.ts';
import { PAGE_ROWS, setPeriod } from '../../ui/screens/books/state.ts';

const period = (): BooksState => ({ tab: 'tb', from: '2026-03-01', to: '2026-03-31', acc: 'CASH:', seq: 0, side: 'customer', party: '', limit: 600, pro: false });

test('a new start or end keeps the period in order and shows the first rows again', () => {
  const cases: [string, 'from' | 'to', string, string, string, number][] = [
    ['a start inside the period', 'from', '2026-03-10', '2026-03-10', '2026-03-31', PAGE_ROWS],
    ['a start after the end', 'from', '2026-04-05', '2026-04-05', '2026-04-05', PAGE_ROWS],
    ['an end before the start', 'to', '2026-02-20', '2026-02-20', '2026-02-20', PAGE_ROWS],
    ['a half-typed date', 'to', '2026-0', '2026-03-01', '2026-03-31', 600],
  ];
  for (const [name, which, day, from, to, limit] of cases) {
    const s = period();
    setPeriod(s, which, day);
    assert.deepEqual([s.from, s.to, s.limit], [from, to, limit], name);
  }
});
