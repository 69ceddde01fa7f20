// Leads on the real store: added, late follow-ups in red, moved along the
// board to the stages offered, and handed to the till for a price quote.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, open, showEveryScreen } from './steps.ts';

const toast = (page: Page) => page.locator('#toast');
const stage = (page: Page, key: string) => page.locator(`[data-testid=stage][data-stage=${key}]`);

test('a lead from the first call to a quote at the till', async ({ page }) => {
  await page.goto(`${SECURE}/index.html`);
  await enterAsNewOwner(page);
  await showEveryScreen(page);
  await open(page, 'crm');
  await page.click('[data-a=leadAdd]');
  await expect(toast(page)).toHaveText('اكتب الاسم');
  await page.fill('#ld-name', 'شركة النور');
  await page.fill('#ld-phone', '01001234567');
  await page.fill('#ld-value', '5000');
  await page.fill('#ld-next', '2020-01-01');
  await page.click('[data-a=leadAdd]');
  await expect(toast(page)).toHaveText('اتضاف');

  const lead = stage(page, 'new').getByTestId('lead');
  await expect(stage(page, 'new').getByTestId('stage-count')).toHaveText('1');
  await expect(lead.getByTestId('follow-up')).toHaveClass(/neg/);
  await expect(lead.locator('[data-a=leadMove]')).toHaveText(['بنتكلم', 'اتبعتله عرض', 'كسبناه']);
  await lead.locator('[data-a=leadMove][data-stage=talking]').click();
  await expect(stage(page, 'talking').getByTestId('stage-count')).toHaveText('1');
  await expect(stage(page, 'new').getByTestId('stage-count')).toHaveText('0');
  const talking = stage(page, 'talking').getByTestId('lead');
  await expect(talking.locator('[data-a=leadMove]')).toHaveText(['جديد', 'اتبعتله عرض', 'كسبناه']);

  await talking.locator('[data-a=leadQuote]').click();
  await expect(toast(page)).toHaveText('ضيف الأصناف واضغط «عرض سعر»');
  await expect(page.locator('#cust')).toHaveValue('شركة النور');
});
