// The till on the real store: scanning with its refusals, paying in cash,
// card and on credit, returning a whole invoice, holding a sale aside and
// the open sale coming back after the page went away.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open, signIn, storage } from './steps.ts';

const CHOCOLATE = '6221000000010';
const WATER = '6221000000027';
const MILK_EXPIRED = '6221000000089';

async function scan(page: Page, code: string): Promise<void> {
  await page.fill('#scan', code);
  await page.press('#scan', 'Enter');
}

const toast = (page: Page) => page.locator('#toast');

// The pictures the README opens with, kept current by this test.
const PICTURES = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'docs', 'pictures');
const lines = (page: Page) => page.getByTestId('line');

test('a day at the till', async ({ page }) => {
  await page.goto(`${SECURE}/index.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'sell');

  await scan(page, MILK_EXPIRED);
  await expect(toast(page)).toHaveText('الصنف ده منتهي الصلاحية');
  await scan(page, '1234');
  await expect(toast(page)).toHaveText('صنف مش معروف');
  await expect(lines(page)).toHaveCount(0);

  await scan(page, CHOCOLATE);
  await scan(page, CHOCOLATE);
  await page.getByTestId('tile').filter({ hasText: 'مياه معدنية' }).click();
  await expect(lines(page)).toHaveCount(2);
  // 2 × 15.00 + 8.00 = 38.00, and 14 % tax: 43.32.
  await expect(page.getByTestId('total')).toHaveText('43.32');
  await page.evaluate(() => document.getElementById('toast')?.classList.remove('show'));
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.screenshot({ path: path.join(PICTURES, 'till-ar-dark.png') });
  await page.setViewportSize({ width: 390, height: 844 });
  await page.screenshot({ path: path.join(PICTURES, 'till-phone.png') });
  await page.setViewportSize({ width: 1280, height: 720 });

  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt-heading')).toContainText('#11');
  await expect(page.getByTestId('receipt')).toContainText('43.32');
  expect((await storage(page)).count).toBe('11');

  // Card and part cash leave some on credit: refused without a customer.
  await open(page, 'sell');
  await scan(page, WATER);
  await page.click('[data-testid=pay-open]');
  await page.fill('#pay-card', '5');
  await page.fill('#pay-cash', '2');
  await expect(page.getByTestId('pay-sheet')).toContainText('لازم اسم العميل');
  await page.click('[data-testid=pay-confirm]');
  await expect(toast(page)).toHaveText('فيه جزء آجل — اكتب اسم العميل');
  await page.fill('#pay-cust', 'علي');
  await page.click('[data-testid=pay-confirm]');
  await expect(page.getByTestId('receipt-heading')).toContainText('#12');
  await expect(page.getByTestId('receipt')).toContainText('علي');

  // The whole of invoice #11 comes back, once.
  await open(page, 'sell');
  page.once('dialog', (d) => d.accept('#11'));
  await page.click('[data-a=tillReturn]');
  await expect(toast(page)).toHaveText('المرتجع اتسجّل والبضاعة رجعت');
  page.once('dialog', (d) => d.accept('11'));
  await page.click('[data-a=tillReturn]');
  await expect(toast(page)).toHaveText('اترجّعت قبل كده');
  page.once('dialog', (d) => d.accept('3'));
  await page.click('[data-a=tillReturn]');
  await expect(toast(page)).toHaveText('مفيش فاتورة بيع بالرقم ده');
  expect((await storage(page)).count).toBe('13');
});

test('held and open sales come back after a reload, and are recorded once', async ({ page }) => {
  await page.goto(`${SECURE}/index.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'sell');

  await scan(page, WATER);
  await page.click('[data-a=hold]');
  await expect(toast(page)).toHaveText('الفاتورة اتعلّقت');
  await expect(lines(page)).toHaveCount(0);
  await scan(page, CHOCOLATE);

  await page.reload();
  await signIn(page);
  await expect(toast(page)).toHaveText('رجّعنا الفاتورة اللي كانت مفتوحة قبل ما الجهاز يقفل');
  await open(page, 'sell');
  await expect(lines(page)).toHaveCount(1);
  await expect(lines(page)).toContainText('شوكولاتة');
  const log = await page.evaluate(() => JSON.parse(localStorage.getItem('qv.powerLog') ?? '[]'));
  expect(log[0]).toMatchObject({ what: 'restored' });

  // A held sale waits while another is open.
  await page.getByTestId('held-list').locator('[data-a=unhold]').click();
  await expect(toast(page)).toHaveText('علّق أو خلّص الفاتورة اللي مفتوحة الأول');
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt-heading')).toContainText('#11');
  await open(page, 'sell');
  await page.getByTestId('held-list').locator('[data-a=unhold]').click();
  await expect(lines(page)).toContainText('مياه');
  await expect(page.getByTestId('held-list')).toHaveCount(0);

  // The sealed sale is not restored a second time.
  await page.click('[data-testid=pay-exact]');
  await page.reload();
  await signIn(page);
  await open(page, 'sell');
  await expect(lines(page)).toHaveCount(0);
  expect((await storage(page)).count).toBe('12');
});
