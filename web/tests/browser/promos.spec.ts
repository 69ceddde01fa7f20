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

test('a coupon is printed, used at the till, and stopped without losing its count; gift cards sold and given', async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'promos');
  await page.click('[data-a=couponAdd]');
  await expect(page.locator('#toast')).toHaveText('كمّل بيانات الكوبون');
  await page.click('[data-a=cpGen]');
  await expect(page.locator('#cpn-code')).toHaveValue(/^QV-[0-9A-Z]{4}$/);
  await page.fill('#cpn-code', 'eid25');
  await page.selectOption('#cpn-kind', 'amount');
  await page.fill('#cpn-val', '2');
  await page.fill('#cpn-uses', '');
  await page.click('[data-a=couponAdd]');
  await expect(page.locator('#toast')).toHaveText('الكوبون جاهز — اديه للعميل أو اطبعه');
  const card = page.getByTestId('promo-card');
  await expect(card).toContainText('EID25');
  await expect(card.locator('svg')).toHaveAttribute('aria-label', 'EID25');
  await page.click('[data-a=promoCardClose]');

  await open(page, 'sell');
  await page.fill('#scan', CHOCOLATE);
  await page.press('#scan', 'Enter');
  await page.fill('#cp-code', 'EID25');
  await page.click('[data-a=cpOn]');
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt')).toBeVisible();

  await open(page, 'promos');
  const row = page.getByTestId('coupon-row');
  // Used once, no limit, 2.00 off.
  await expect(row.locator('td').nth(2)).toHaveText('1');
  await expect(row.locator('td').nth(3)).toHaveText('2.00');
  await expect(row).toContainText('شغّال');
  await row.locator('[data-a=couponToggle]').click();
  await expect(page.locator('#toast')).toHaveText('الكوبون وقف');
  await expect(row).toContainText('واقف');
  await expect(row.locator('td').nth(2)).toHaveText('1');

  // A sold card puts its balance in the drawer; a given one records no payment.
  await page.click('[data-a=giftAdd]');
  await expect(page.locator('#toast')).toHaveText('اكتب الكود والمبلغ');
  await page.fill('#gift-code', 'gc-sold');
  await page.fill('#gift-amt', '100');
  await page.click('[data-a=giftAdd]');
  await expect(page.locator('#toast')).toHaveText('كارت الهدية اتباع والفلوس دخلت الدرج');
  await expect(page.getByTestId('promo-card')).toContainText('GC-SOLD');
  await page.click('[data-a=promoCardClose]');
  await page.fill('#gift-code', 'gc-free');
  await page.fill('#gift-amt', '50');
  await page.selectOption('#gift-how', 'free');
  await page.click('[data-a=giftAdd]');
  await expect(page.locator('#toast')).toHaveText('كارت الهدية اتعمل (هدية من المحل)');
  await page.click('[data-a=promoCardClose]');
  await expect(page.getByTestId('gift-row')).toHaveCount(2);
  await expect(page.getByTestId('gift-unspent')).toContainText('150.00');
  const cash = await page.evaluate(() => {
    const app = (window as any).qvApp;
    const events = app.core.call('events', {}).value as { type: string; meta: { gift: { code: string; free: boolean } }; lines: { account: string }[] }[];
    return events.filter((e) => e.type === 'giftCardIssue').map((e) => [e.meta.gift.code, e.meta.gift.free, e.lines.some((l) => l.account === 'CASH:main')]);
  });
  expect(cash).toEqual([['GC-SOLD', false, true], ['GC-FREE', true, false]]);
});
