// An amount the page puts in a field reads back as the same amount: the
// parser refuses grouping commas, so a prefilled 1,500.00 would read as nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import { MoneyTexts } from '../../ui/shell/money.ts';

test('a prefilled amount reads back whole, in every currency', async () => {
  const money = new MoneyTexts(await startEmbeddedCore());
  assert.equal(money.parse(money.format(150000)), undefined);
  for (const { code } of money.table) {
    money.use(code);
    for (const minor of [5, 15000, 150000, 123456789]) assert.equal(money.parse(money.typed(minor)), minor, `${code} ${minor}`);
  }
});
