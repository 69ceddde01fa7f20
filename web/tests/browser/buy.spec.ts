// A supplier's invoice on the real store: a carton line and a fractional
// line, paid part cash part on credit, a repeated invoice number, and the
// purchase undone from the ledger (refused once part of it was sold).
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open } from './steps.ts';

const TEA = '6221000000300';
const TEA_CARTON = '6221000000317';
const CANDLE = '6221000000324';
const toast = (page: Page) => page.locator('#toast');

type Call = (name: string, args: object) => { ok: boolean; value: unknown };
type QvWindow = { qvApp: { core: { call: Call }; submit(command: object): Promise<unknown> } };
const ask = (page: Page, name: string, args: object): Promise<unknown> =>
  page.evaluate(([n, a]) => (window as unknown as QvWindow).qvApp.core.call(n as string, a as object).value, [name, args] as const);
const submit = (page: Page, command: object): Promise<unknown> =>
  page.evaluate((c) => (window as unknown as QvWindow).qvApp.submit(c), command);

async function scan(page: Page, box: string, code: string): Promise<void> {
  await page.fill(box, code);
  await page.press(box, 'Enter');
}

// Tea sold by the piece or by the carton of 12, twelve pieces on the shelf
// at 8.00 each; candles with none on the shelf yet.
async function shopWithPacks(page: Page): Promise<void> {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await submit(page, { type: 'productUpsert', product: { sku: 'tea', name: 'شاي', price: 1200, barcodes: [TEA], units: [{ id: 'ctn', name: 'كرتونة', factor: 12, price: 13000, barcodes: [TEA_CARTON] }] } });
  await submit(page, { type: 'productUpsert', product: { sku: 'candle', name: 'شمع', price: 900, barcodes: [CANDLE] } });
  await submit(page, { type: 'opening', stock: [{ sku: 'tea', loc: 'shop', qty: 12000, unitCost: 800 }] });
}

test('a supplier invoice with a carton, part on credit, undone from the ledger', async ({ page }) => {
  await shopWithPacks(page);
  await open(page, 'buy');
  const rows = page.getByTestId('buy-row');
  const save = page.locator('[data-a=buySave]');
  await expect(rows).toHaveCount(1);

  await scan(page, '#b-scan', '999');
  await expect(toast(page)).toHaveText('صنف مش معروف');
  await scan(page, '#b-scan', TEA_CARTON);
  await expect(rows).toHaveCount(2);
  await expect(page.locator('#buy-unit-1')).toHaveValue('ctn');
  await expect(page.locator('#b-scan')).toBeFocused();
  // A row without a cost keeps the invoice from being recorded.
  await expect(save).toBeDisabled();

  // 2.5 pieces at 10.00 and 2 cartons at 120.00; tea was never bought
  // before, so no price is watched yet.
  await page.fill('#buy-qty-0', '2.5');
  await page.fill('#buy-cost-0', '10');
  await expect(rows.nth(0).getByTestId('buy-line')).toHaveText('25.00');
  await page.fill('#buy-qty-1', '2');
  await page.fill('#buy-cost-1', '120');
  await expect(page.getByTestId('price-rise')).toHaveCount(0);
  await expect(rows.nth(1).getByTestId('buy-line')).toHaveText('240.00');
  await expect(page.getByTestId('buy-total')).toContainText('302.10');

  await page.click('[data-a=buyPay][data-pay=part]');
  await page.fill('#buy-paid', '400');
  await save.click();
  await expect(toast(page)).toHaveText('المدفوع أكبر من الإجمالي أو مش مفهوم');
  await page.fill('#buy-paid', '100');
  await save.click();
  await expect(toast(page)).toHaveText('اكتب اسم المورد للجزء الآجل');
  await page.fill('#buy-sup', 'النيل');
  await page.fill('#buy-ref', 'F-7');
  await save.click();
  await expect(toast(page)).toHaveText('البضاعة دخلت المخزن');

  // The engine's figures: 36 pieces of tea, 202.10 owed, a piece now costs 10.00.
  expect(await ask(page, 'stockOf', { sku: 'tea', loc: 'shop' })).toMatchObject({ qty: 36000 });
  expect(await ask(page, 'supplierBalance', { id: 'النيل' })).toBe(20210);
  expect(await ask(page, 'lastUnitCost', { sku: 'tea' })).toBe(1000);
  expect(await ask(page, 'balance', { account: 'CASH:main' })).toBe(40000);

  // The same number from the same supplier takes a second press.
  await open(page, 'buy');
  await page.fill('#buy-sup', 'النيل');
  await page.fill('#buy-ref', 'F-7');
  await scan(page, '#b-scan', TEA);
  await scan(page, '#b-scan', CANDLE);
  await page.click('[data-testid=buy-row] >> nth=0 >> [data-a=buyDel]');
  // A piece of tea at 12.20 against 10.00 last time: 22 % dearer. The candle
  // was never bought, so nothing is watched on its row.
  await page.fill('#buy-cost-0', '12.20');
  await expect(rows.nth(0).getByTestId('price-rise')).toHaveText('⚠ أغلى من آخر مرة بـ 22%');
  await page.fill('#buy-cost-1', '5');
  await expect(rows.nth(1).getByTestId('price-rise')).toHaveCount(0);
  await expect(page.getByTestId('ref-repeated')).toBeVisible();
  await expect(save).toHaveText('سجّل الفاتورة');
  await save.click();
  await expect(toast(page)).toHaveText('رقم الفاتورة متكرر — اضغط «سجّل برضه» لو متأكد');
  await expect(save).toHaveText('سجّل برضه');
  await save.click();
  await expect(toast(page)).toHaveText('البضاعة دخلت المخزن');

  // Tea's cost rose from 10.00 to 12.20: its 12.00 price kept a sixth as
  // margin, so 12.20 × 12 ÷ 10 = 14.64, up to the next quarter: 14.75.
  const suggested = page.getByTestId('price-suggestions');
  await expect(suggested).toContainText('شاي · التكلفة 10.00 ← 12.20 · السعر 12.00 ← 14.75');
  await expect(suggested).not.toContainText('شمع');
  // Applying it is one command through the gate, and the core's price follows.
  const before = (await ask(page, 'events', {})) as { type: string }[];
  await suggested.locator('[data-a=priceApply]').click();
  await expect(toast(page)).toHaveText('سعر «شاي» بقى 14.75');
  await expect(suggested).toHaveCount(0);
  const after = (await ask(page, 'events', {})) as { type: string }[];
  expect(after.slice(before.length)).toMatchObject([{ type: 'priceChange', meta: { product: { sku: 'tea', price: 1475 } } }]);
  expect(await ask(page, 'product', { sku: 'tea' })).toMatchObject({ price: 1475 });

  // The candle is sold: that purchase can no longer be undone whole.
  await open(page, 'sell');
  await scan(page, '#scan', CANDLE);
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt')).toBeVisible();

  await page.click('[data-a=modeFlip]');
  await open(page, 'ledger');
  const purchases = page.locator('[data-testid=ledger-row][data-type=purchase]');
  await expect(purchases).toHaveCount(2);
  await purchases.nth(0).locator('[data-a=undoBuy]').click();
  await expect(toast(page)).toHaveText('مش كل بضاعة الفاتورة لسه في المخزن (شمع) — التراجع الكامل مش ممكن');

  await purchases.nth(1).locator('[data-a=undoBuy]').click();
  await expect(toast(page)).toHaveText('الفاتورة اترجعت للمورد بسعرها');
  await expect(purchases.nth(1).locator('[data-a=undoBuy]')).toHaveCount(0);
  // Back as before the carton invoice: the second invoice's piece of tea
  // stays, and its 19.61 paid in cash (17.20 and 14 % tax) and the candle sold for 10.26 too.
  expect(await ask(page, 'stockOf', { sku: 'tea', loc: 'shop' })).toMatchObject({ qty: 13000 });
  expect(await ask(page, 'supplierBalance', { id: 'النيل' })).toBe(0);
  expect(await ask(page, 'balance', { account: 'CASH:main' })).toBe(50000 - 1961 + 1026);
});
