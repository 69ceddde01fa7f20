// Bank matching on the real store: a small statement file matched to the
// books, a line matched by hand to an entry of another amount refused, the
// matched lines leaving the list, and the accountant who approves nothing.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { addStaff, enterAsNewOwner, loadSampleShop, open, showEveryScreen, signInStaff } from './steps.ts';

const toast = (page: Page) => page.locator('#toast');

async function deposit(page: Page, amount: string): Promise<void> {
  await page.fill('#dep-amt', amount);
  await page.click('[data-a=deposit]');
  await expect(toast(page)).toHaveText('اتحوّل للبنك');
}

async function matchFile(page: Page, text: string): Promise<void> {
  await page.setInputFiles('#bk-stmt', { name: 'statement.csv', mimeType: 'text/csv', buffer: Buffer.from(text) });
  await page.click('[data-a=bankFile]');
}

test('a statement matched to the books, a wrong amount refused, the accountant only reads', async ({ page }) => {
  await page.goto(`${SECURE}/index.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'setup');
  const accountant = await addStaff(page, 'سمير', 'accountant');
  await showEveryScreen(page);
  await open(page, 'money');
  await deposit(page, '200');
  await deposit(page, '100');

  await open(page, 'bank');
  // The sample shop's own bank balance and the two deposits.
  await expect(page.getByTestId('unmatched-count')).toHaveText('3');
  await page.click('[data-a=bankFile]');
  await expect(toast(page)).toHaveText('اختار ملف الكشف');
  const today = await page.evaluate(() => new Date().toLocaleDateString('en-CA'));
  await matchFile(page, `Date;Amount;Text\n${today};200.00;"Cash deposit"\n${today};150;Unknown\n`);
  await expect(page.getByTestId('matched-count')).toHaveText('1 من 2 اتطابقوا لوحدهم');
  const lines = page.getByTestId('statement-line');
  await expect(lines.first()).toContainText('اتطابق #');
  await expect(lines.nth(1)).toContainText('مش عندك — سجّله');

  // 150 on the statement is not the 100 in the books: nothing is recorded.
  const hand = lines.nth(1).getByRole('combobox');
  await hand.selectOption((await hand.locator('option', { hasText: '100.00' }).getAttribute('value'))!);
  await page.click('[data-a=bankSave]');
  await expect(toast(page)).toHaveText('المبلغ في الكشف مش زي اللي في الدفتر');
  await expect(lines).toHaveCount(2);
  await expect(page.getByTestId('unmatched-count')).toHaveText('3');

  await hand.selectOption('');
  await page.fill('#bk-name', 'أكتوبر 2026');
  await page.click('[data-a=bankSave]');
  await expect(toast(page)).toHaveText('المطابقة اتسجّلت');
  await expect(lines).toHaveCount(1);
  await expect(lines.first()).toContainText('Unknown');
  await expect(page.getByTestId('unmatched-count')).toHaveText('2');

  // Read again, the matched deposit is not offered a second time.
  await matchFile(page, `${today},200,again\n`);
  await expect(page.getByTestId('matched-count')).toHaveText('0 من 1 اتطابقوا لوحدهم');

  await signInStaff(page, accountant);
  await open(page, 'bank');
  await matchFile(page, `${today},100,deposit\n`);
  await expect(page.getByTestId('matched-count')).toHaveText('1 من 1 اتطابقوا لوحدهم');
  await expect(page.locator('[data-a=bankSave]')).toHaveCount(0);
});
