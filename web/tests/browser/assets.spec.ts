// Fixed assets on the real store: bought on credit and for cash, a month's
// depreciation posted once and refused the second time, one asset scrapped
// for nothing and one sold.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open, showEveryScreen } from './steps.ts';

const toast = (page: Page) => page.locator('#toast');
const rowOf = (page: Page, name: string) => page.getByTestId('asset-row').filter({ hasText: name });

async function buy(page: Page, name: string, cost: string, life: string, supplier: string): Promise<void> {
  await page.fill('#as-name', name);
  await page.fill('#as-cost', cost);
  await page.fill('#as-life', life);
  await page.fill('#as-sup', supplier);
  await page.click('[data-a=assetGo]');
  // The toast may still show the last purchase's text: the new row is what
  // says this one is stored and the screen takes clicks again.
  await expect(rowOf(page, name)).toHaveCount(1);
  await expect(toast(page)).toHaveText('الأصل اتسجّل');
}

async function dispose(page: Page, name: string, price: string): Promise<void> {
  page.once('dialog', (d) => d.accept(price));
  await rowOf(page, name).locator('[data-a=assetSell]').click();
  await expect(toast(page)).toHaveText('الأصل اتشال من الدفاتر');
  await expect(rowOf(page, name)).toContainText('اتباع');
}

test('assets bought, worn a month once, scrapped and sold', async ({ page }) => {
  await page.goto(`${SECURE}/index.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await showEveryScreen(page);
  await open(page, 'assets');
  await expect(page.getByTestId('asset-list')).toHaveText('مفيش أصول لسه');

  await page.fill('#as-life', '0');
  await page.fill('#as-name', 'تلاجة');
  await page.fill('#as-cost', '1200');
  await page.click('[data-a=assetGo]');
  await expect(toast(page)).toHaveText('الاسم والتكلفة وعدد الشهور');
  await buy(page, 'تلاجة', '1200', '12', 'التبريد');
  await buy(page, 'كمبيوتر', '300', '3', '');

  await page.fill('#dp-month', '2026-11');
  await page.click('[data-a=deprGo]');
  await expect(toast(page)).toHaveText('الإهلاك اتسجّل');
  const fridge = rowOf(page, 'تلاجة');
  await expect(fridge.getByTestId('worn')).toContainText('100.00');
  await expect(fridge.getByTestId('book-value')).toContainText('1,100.00');
  await expect(fridge.getByTestId('months')).toHaveText('1/12');
  await expect(rowOf(page, 'كمبيوتر').getByTestId('worn')).toContainText('100.00');
  await page.click('[data-a=deprGo]');
  await expect(toast(page)).toHaveText('مفيش أصول عليها إهلاك للشهر ده (أو اتسجّل قبل كده)');
  await expect(fridge.getByTestId('months')).toHaveText('1/12');

  await dispose(page, 'كمبيوتر', '0');
  await dispose(page, 'تلاجة', '1000');
  await expect(page.locator('[data-a=assetSell]')).toHaveCount(0);
});
