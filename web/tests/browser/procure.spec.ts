// Purchasing through people: a two-person approval chain kept in its order,
// the accountant who only reads, supplier quotes, the order, and goods
// received in parts but never beyond the order.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { addStaff, enterAsNewOwner, loadSampleShop, open, showEveryScreen, signInStaff } from './steps.ts';

const toast = (page: Page) => page.locator('#toast');
const WRITES = '[data-a=ruleGo],[data-a=rqGo],[data-a=apOk],[data-a=apNo],[data-a=qtGo],[data-a=poGo],[data-a=rcGo]';

type QvWindow = { qvApp: { submit(c: object): Promise<unknown> } };

async function receive(page: Page, qty: string, cost: string): Promise<void> {
  const card = page.getByTestId('request');
  await card.getByLabel('الكمية اللي وصلت').fill(qty);
  await card.getByLabel('سعر الفاتورة').fill(cost);
  await card.locator('[data-a=rcGo]').click();
}

test('a request through a two-person chain, quotes, the order and its receipts', async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'setup');
  const keeper = await addStaff(page, 'منى', 'stock');
  const accountant = await addStaff(page, 'سمير', 'accountant');
  await showEveryScreen(page);

  await open(page, 'procure');
  await page.getByLabel('المالك').check();
  await page.getByLabel('منى').check();
  await page.click('[data-a=ruleGo]');
  await expect(toast(page)).toHaveText('القاعدة اتحفظت');

  await page.click('[data-a=rqGo]');
  await expect(toast(page)).toHaveText('اكتب الكمية');
  await page.fill('#rq-qty', '10');
  await page.fill('#rq-cost', '5');
  await page.click('[data-a=rqGo]');
  await expect(toast(page)).toHaveText('الطلب اتبعت');
  const card = page.getByTestId('request');
  await expect(card.getByTestId('request-state')).toHaveText('مستني موافقة');
  await expect(card.getByTestId('chain')).toHaveText('المالك … ← منى …');

  await card.locator('[data-a=apOk]').click();
  await expect(toast(page)).toHaveText('اتوافق');
  await expect(card.getByTestId('chain')).toHaveText('المالك ✓ ← منى …');
  // Now it is منى's turn: the owner has no button, and the gate says why.
  await expect(card.locator('[data-a=apOk]')).toHaveCount(0);
  const id = await card.getAttribute('data-id');
  await page.evaluate((target) => (window as unknown as QvWindow).qvApp.submit({ type: 'approve', target, ok: true }), id);
  await expect(toast(page)).toHaveText('مش دورك في الموافقة');

  // The accountant sees the requests and changes none of them.
  await signInStaff(page, accountant);
  await open(page, 'procure');
  await expect(card.getByTestId('chain')).toHaveText('المالك ✓ ← منى …');
  await expect(page.locator(WRITES)).toHaveCount(0);

  await signInStaff(page, keeper);
  await open(page, 'procure');
  await card.locator('[data-a=apOk]').click();
  await expect(toast(page)).toHaveText('اتوافق');
  await expect(card.getByTestId('request-state')).toHaveText('اتوافق');

  for (const [supplier, cost, days] of [['الأمل', '5', '3'], ['النور', '4.5', '']]) {
    await card.getByLabel('المورد').fill(supplier);
    await card.getByLabel('سعر الوحدة').fill(cost);
    await card.getByLabel('أيام التوريد').fill(days);
    await card.locator('[data-a=qtGo]').click();
    await expect(toast(page)).toHaveText('العرض اتسجّل');
  }
  const quotes = card.getByTestId('quote');
  await expect(quotes).toHaveCount(2);
  await expect(quotes.first()).toContainText('★ النور');
  await expect(quotes.nth(1)).toContainText('3 يوم');
  await quotes.first().locator('[data-a=poGo]').click();
  await expect(toast(page)).toHaveText('أمر الشراء اتعمل');
  await expect(card.locator('[data-a=poGo],[data-a=qtGo]')).toHaveCount(0);

  await receive(page, '4', '4.5');
  await expect(toast(page)).toHaveText('الاستلام اتسجّل');
  await expect(card.getByTestId('received').locator('.num')).toHaveText('4/10');
  await receive(page, '7', '4.5');
  await expect(toast(page)).toHaveText('الكمية أكتر من أمر الشراء');
  await expect(card.getByTestId('received').locator('.num')).toHaveText('4/10');
  // The rest at a higher cost than agreed: received, with a warning.
  await receive(page, '6', '5');
  await expect(toast(page)).toContainText('تنبيه: سعر الفاتورة أعلى من المتفق عليه بـ');
  await expect(toast(page)).toHaveClass(/err/);
  await expect(card.getByTestId('received').locator('.num')).toHaveText('10/10');

});
