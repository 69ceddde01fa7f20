// Offers: made by the owner, applied by the till by themselves, counted
// with what they cost, stopped and started again.
import { expect, test } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open } from './steps.ts';

const CHOCOLATE = '6221000000010';

test('a percent offer applies at the till, shows its use and cost, and stops', async ({ page }) => {
  await page.goto(`${SECURE}/index.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'promos');
  await expect(page.getByTestId('offers')).toContainText('مفيش عروض لسه');
  await page.click('[data-a=offerAdd]');
  await expect(page.locator('#toast')).toHaveText('كمّل بيانات العرض');
  await page.fill('#of-name', 'عرض الشوكولاتة');
  await page.selectOption('#of-on', { label: 'شوكولاتة بالبندق' });
  await page.fill('#of-val', '10');
  await page.click('[data-a=offerAdd]');
  await expect(page.locator('#toast')).toHaveText('العرض اشتغل — هيتطبّق لوحده في البيع');
  const row = page.getByTestId('offer-row');
  await expect(row).toContainText('عرض الشوكولاتة · شوكولاتة بالبندق');
  await expect(row).toContainText('نسبة 10%');
  await expect(row).toContainText('شغّال');

  // 15.00 less 10 % is 13.50, and 14 % tax: 15.39.
  await open(page, 'sell');
  await page.fill('#scan', CHOCOLATE);
  await page.press('#scan', 'Enter');
  await expect(page.getByTestId('total')).toHaveText('15.39');
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt')).toBeVisible();

  await open(page, 'promos');
  await expect(row.locator('td').nth(3)).toHaveText('1');
  await expect(row.locator('td').nth(4)).toHaveText('1.50');
  await row.locator('[data-a=offerToggle]').click();
  await expect(page.locator('#toast')).toHaveText('العرض وقف');
  await expect(row).toContainText('واقف');
  await expect(row.locator('td').nth(3)).toHaveText('1');
  await row.locator('[data-a=offerToggle]').click();
  await expect(page.locator('#toast')).toHaveText('العرض رجع');
  await expect(row).toContainText('شغّال');
});
