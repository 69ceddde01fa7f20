// A bank statement file read into lines and matched to the books' bank
// entries: separators, quotes, signs and the four-day window.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { BankEntry } from '../../ui/screens/bank/match.ts';
import { matchStatement } from '../../ui/screens/bank/match.ts';
import { readStatement, statementDay } from '../../ui/screens/bank/statement.ts';

test('statement lines: separators, quotes, signs, and lines that are dropped', async () => {
  const core = await startEmbeddedCore();
  const parse = (text: string) => {
    const answer = core.call('parseMoney', { text, currency: 'EGP' });
    return answer.ok && answer.value !== null ? (answer.value as number) : undefined;
  };
  const file = [
    'Date,Amount,Text',
    '2026-10-03,-1500,Rent,October',
    '"2026-10-04" ; "250.50" ; "Transfer in"',
    '05/10/2026\t-12.5\tfees',
    '2026-10-06,0,nothing',
    'only one field',
    '',
  ].join('\r\n');
  assert.deepEqual(readStatement(file, parse), [
    { day: '2026-10-03', amount: -150000, text: 'Rent October' },
    { day: '2026-10-04', amount: 25050, text: 'Transfer in' },
    { day: '2026-10-05', amount: -1250, text: 'fees' },
  ]);
  const days: [string, string | undefined][] = [
    ['2026-2-3', '2026-02-03'],
    ['3/2/2026', '2026-02-03'],
    ['2026-02-30', undefined],
    ['yesterday', undefined],
  ];
  for (const [text, day] of days) assert.equal(statementDay(text), day, text);
});

test('each line takes the first free entry of its amount within four days', () => {
  const entry = (seq: number, date: string, net: number): BankEntry => ({ opId: `op${seq}`, seq, date, type: 'expense', net });
  const entries = [entry(1, '2026-10-01', -150000), entry(2, '2026-10-02', -150000), entry(3, '2026-10-20', 5000)];
  const line = (day: string, amount: number) => ({ day, amount, text: '' });
  const matched = matchStatement(
    [line('2026-10-05', -150000), line('2026-10-05', -150000), line('2026-10-25', 5000), line('2026-10-24', 5000), line('2026-10-02', -100)],
    entries,
  );
  // Five days away is outside the window, four is inside; an entry is taken once.
  assert.deepEqual(
    matched.map((m) => m.match?.seq),
    [1, 2, undefined, 3, undefined],
  );
});
