// Offers: made by the owner, applied by the till by themselves, counted
// with what they cost, stopped and started again.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open } from './steps.ts';

const CHOCOLATE = '6221000000010';

// The coupon form filled field by field (kind is a choice), then saved.
async function makeCoupon(page: Page, fields: { code: string; kind: 'pct' | 'amount'; val: string; min?: string; uses?: string }): Promise<void> {
  for (const [name, value] of Object.entries(fields)) {
    if (name === 'kind') await page.selectOption('#cpn-kind', value);
    else await page.fill(`#cpn-${name}`, value);
  }
  await page.click('[data-a=couponAdd]');
  await expect(page.locator('#toast')).toHaveText('الكوبون جاهز — اديه للعميل أو اطبعه');
}

async function scanAll(page: Page, codes: string[]): Promise<void> {
  for (const code of codes) {
    await page.fill('#scan', code);
    await page.press('#scan', 'Enter');
  }
}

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
  await scanAll(page, [CHOCOLATE]);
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
  await makeCoupon(page, { code: 'eid25', kind: 'amount', val: '2', uses: '' });
  const card = page.getByTestId('promo-card');
  await expect(card).toContainText('EID25');
  await expect(card.locator('svg')).toHaveAttribute('aria-label', 'EID25');
  await page.click('[data-a=promoCardClose]');

  await open(page, 'sell');
  await scanAll(page, [CHOCOLATE]);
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

const WATER = '6221000000027';
const JUICE = '6221000000034';
const DRINKS = 'مشروبات';

interface Previewed {
  lines: { sku: string; net: number; tax: number; offer?: { id: string; amount: number }; coupon?: number }[];
  net: number;
  tax: number;
  total: number;
  coupon?: number;
}

test('a category offer and a coupon with a minimum: refused below it, above it the till shows what the engine computes, and the promotions screen counts both', async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  // Water and juice are drinks; chocolate has no category.
  await page.evaluate(async (category) => {
    const app = (window as any).qvApp;
    for (const sku of ['p2', 'p3']) await app.submit({ type: 'productUpsert', product: { ...app.core.call('product', { sku }).value, category } });
  }, DRINKS);

  await open(page, 'promos');
  await page.fill('#of-name', 'عرض المشروبات');
  await page.selectOption('#of-on', { label: `تصنيف: ${DRINKS}` });
  await page.fill('#of-val', '10');
  await page.click('[data-a=offerAdd]');
  await expect(page.locator('#toast')).toHaveText('العرض اشتغل — هيتطبّق لوحده في البيع');
  await expect(page.getByTestId('offer-row')).toContainText(`عرض المشروبات · تصنيف ${DRINKS}`);
  // 7.00 off an invoice of 50.00 or more, once.
  await makeCoupon(page, { code: 'min50', kind: 'amount', val: '7', min: '50' });
  await expect(page.getByTestId('promo-card')).toContainText('الحد الأدنى');
  await page.click('[data-a=promoCardClose]');

  // Four waters and a juice: 52.00 before the offer, 46.80 after it, which
  // is what the minimum is held against.
  await open(page, 'sell');
  await scanAll(page, [WATER, WATER, WATER, WATER, JUICE]);
  await expect(page.getByTestId('line')).toHaveCount(2);
  await page.fill('#cp-code', 'MIN50');
  await page.click('[data-a=cpOn]');
  await expect(page.locator('#toast')).toHaveText('الفاتورة أقل من الحد الأدنى للكوبون');
  await expect(page.locator('#cp-code')).toBeVisible();

  // Two chocolates, outside the category, lift it to 76.80: the coupon takes.
  await scanAll(page, [CHOCOLATE, CHOCOLATE]);
  await page.fill('#cp-code', 'MIN50');
  await page.click('[data-a=cpOn]');
  await expect(page.locator('#toast')).toHaveText('الكوبون اتطبّق: −7.00');

  // The engine's own preview of the same basket, asked here, not by the till.
  const previewed = (await page.evaluate(() => {
    const app = (window as any).qvApp;
    const lines = [
      { sku: 'p2', qty: 4000, unitPrice: 800, discount: 0 },
      { sku: 'p3', qty: 1000, unitPrice: 2000, discount: 0 },
      { sku: 'p1', qty: 2000, unitPrice: 1500, discount: 0 },
    ];
    const day = new Date().toLocaleDateString('en-CA');
    return app.core.call('previewSale', { command: { type: 'sale', opId: 'check', date: day, loc: 'shop', taxRateBp: 1400, lines, payments: [], coupon: 'MIN50' } }).value;
  })) as Previewed;
  // By hand: offers 3.20 and 2.00; 7.00 spread by net (2.62, 1.64, 2.74 with
  // the odd piastre on the largest line); 14 % tax line by line.
  expect(previewed).toMatchObject({
    net: 6980,
    tax: 978,
    total: 7958,
    coupon: 700,
    lines: [
      { sku: 'p2', net: 2618, tax: 367, offer: { amount: 320 }, coupon: 262 },
      { sku: 'p3', net: 1636, tax: 229, offer: { amount: 200 }, coupon: 164 },
      { sku: 'p1', net: 2726, tax: 382, coupon: 274 },
    ],
  });
  expect(previewed.lines[2].offer).toBeUndefined();

  const money = (n: number) => (n / 100).toFixed(2);
  const foot = page.locator('.cartfoot');
  const shownRow = (label: string) => foot.locator('.trow').filter({ hasText: label }).locator('.num');
  await expect(page.getByTestId('line').locator('.offer')).toHaveText(previewed.lines.filter((l) => l.offer).map((l) => `عرض المشروبات −${money(l.offer!.amount)}`));
  await expect(shownRow('كوبون MIN50')).toHaveText(`−${money(previewed.coupon!)}`);
  await expect(shownRow('قبل الضريبة')).toHaveText(money(previewed.net));
  await expect(shownRow('الضريبة 14%')).toHaveText(money(previewed.tax));
  await expect(page.getByTestId('total')).toHaveText(money(previewed.total));
  await expect(foot.locator('.saved')).toContainText(money(320 + 200 + 700));

  await expect(page.getByTestId('coupon-refused')).toHaveCount(0);

  // Taking the chocolates out again drops the basket below the minimum: the
  // till says the coupon no longer applies instead of showing it as taken.
  const chocolates = page.getByTestId('line').nth(2);
  await chocolates.locator('[data-a=dec]').click();
  await chocolates.locator('[data-a=dec]').click();
  await expect(page.getByTestId('line')).toHaveCount(2);
  await expect(page.getByTestId('coupon-refused')).toHaveText('الكوبون MIN50 مش متطبّق: الفاتورة أقل من الحد الأدنى للكوبون');
  await expect(shownRow('كوبون MIN50')).toHaveCount(0);
  // 46.80 and its tax, 4.03 and 2.52.
  await expect(page.getByTestId('total')).toHaveText('53.35');
  await scanAll(page, [CHOCOLATE, CHOCOLATE]);
  await expect(page.getByTestId('coupon-refused')).toHaveCount(0);
  await expect(page.getByTestId('total')).toHaveText(money(previewed.total));

  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt')).toBeVisible();
  const sealed = await page.evaluate(() => {
    const events = (window as any).qvApp.core.call('events', {}).value as { type: string; meta: any; lines: { account: string; debit?: number }[] }[];
    return events.filter((e) => e.type === 'sale').at(-1)!;
  });
  expect(sealed.meta.couponUsed).toEqual({ code: 'MIN50', amount: 700 });
  expect(sealed.lines).toContainEqual(expect.objectContaining({ account: 'CASH:main', debit: previewed.total }));
  expect(sealed.meta.sale.lines.map((l: { net: number }) => l.net)).toEqual(previewed.lines.map((l) => l.net));

  // Two lines carried the offer, 5.20 in all; the coupon's one use is its
  // last, 7.00.
  await open(page, 'promos');
  const offer = page.getByTestId('offer-row');
  await expect(offer.locator('td').nth(3)).toHaveText('2');
  await expect(offer.locator('td').nth(4)).toHaveText('5.20');
  const coupon = page.getByTestId('coupon-row');
  await expect(coupon.locator('td').nth(2)).toHaveText('1 / 1');
  await expect(coupon.locator('td').nth(3)).toHaveText('7.00');
  await expect(coupon).toContainText('واقف');
});
