// Recurring plans on the real store: a monthly expense and a weekly credit
// invoice saved, recorded once when due, and a plan stopped.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open, showEveryScreen } from './steps.ts';

const toast = (page: Page) => page.locator('#toast');

async function savePlan(page: Page, name: string, amount: string, kind: string, every: string, day: string): Promise<void> {
  await page.fill('#rc-name', name);
  await page.fill('#rc-amt', amount);
  await page.selectOption('#rc-kind', kind);
  await page.selectOption('#rc-every', every);
  await page.fill('#rc-day', day);
  await page.click('[data-a=recurAdd]');
}

test('plans saved, recorded once when due, and stopped', async ({ page }) => {
  await page.goto(`${SECURE}/index.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await showEveryScreen(page);
  await open(page, 'recurring');
  await page.click('[data-a=recurAdd]');
  await expect(toast(page)).toHaveText('الاسم والمبلغ');
  await savePlan(page, 'اشتراك', '50', 'sale', 'week', '9');
  await expect(toast(page)).toHaveText('راجع المتكرر (اليوم 1–28 للشهر و1–7 للأسبوع · المبلغ · البند أو العميل)');

  await savePlan(page, 'إيجار', '300', 'expense', 'month', '1');
  await expect(toast(page)).toHaveText('اتسجّل — هيفكّرك في ميعاده');
  const customer = 'شركة النور';
  await page.fill('#rc-cust', customer);
  await savePlan(page, 'اشتراك', '50', 'sale', 'week', '1');
  await expect(toast(page)).toHaveText('اتسجّل — هيفكّرك في ميعاده');
  await expect(page.getByTestId('recur-plan')).toHaveCount(2);
  await expect(page.getByTestId('recur-plan').filter({ hasText: 'إيجار' })).toContainText('كل شهر يوم 1');
  await expect(page.getByTestId('recur-plan').filter({ hasText: 'اشتراك' })).toContainText('كل أسبوع يوم 1');

  // Day 1 of the month and Monday have both come: both are due today.
  const due = page.getByTestId('recur-due');
  await expect(due.locator('[data-a=recurPost]')).toHaveCount(2);
  await due.locator('.trow', { hasText: 'إيجار' }).locator('[data-a=recurPost]').click();
  await expect(toast(page)).toHaveText('«إيجار» اتسجّل');
  await due.locator('[data-a=recurPost]').click();
  await expect(toast(page)).toHaveText(`فاتورة «اشتراك» اتعملت على ${customer}`);
  await expect(due).toHaveCount(0);

  const rent = page.getByTestId('recur-plan').filter({ hasText: 'إيجار' });
  await rent.locator('[data-a=recurOff]').click();
  await expect(rent).toContainText('واقف');
  await expect(rent.locator('[data-a=recurOff]')).toHaveText('شغّله');
});
