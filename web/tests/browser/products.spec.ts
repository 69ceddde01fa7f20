// The catalogue's journey: a product with a carton pack made on the products
// screen, pictured, labelled, sold by the carton's barcode, counted blind on
// the shelf (by hand and from photos), the count approved by a manager (a
// cashier cannot), and the minutes.
import { expect, test } from '@playwright/test';
import bwipjs from 'bwip-js/node';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { addStaff, enterAsNewOwner, open, signInStaff } from './steps.ts';

const PIECE = '6221000000201';
const PIECE_TOO = '6221000000218';
const CARTON = '6221000000225';
const UNKNOWN = '6221000000300';

const toast = (page: Page) => page.locator('#toast');

// What the engine holds of the product, read through the page's core.
const stored = (page: Page) =>
  page.evaluate(() => {
    const app = (window as any).qvApp;
    return app.model.products.map((p: { sku: string }) => app.core.call('product', { sku: p.sku }).value)[0];
  });

test('a product with a carton is sold by the carton, pictured, labelled, counted blind and approved by a manager', async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await open(page, 'products');

  // The form: two piece barcodes, and a carton of 12 kept after a refused one-piece pack.
  await page.fill('#p-name', 'شاي العروسة');
  await page.fill('#p-code', `${PIECE} ${PIECE_TOO}`);
  await page.fill('#p-price', '15');
  await page.click('[data-testid=product-form] summary');
  await page.fill('#u-name', 'كرتونة');
  await page.fill('#u-factor', '1');
  await page.fill('#u-price', '170');
  await page.click('[data-a=unitKeep]');
  await expect(toast(page)).toHaveText('الوحدة: الاسم وعدد القطع (2 أو أكتر) وسعرها');
  await page.fill('#u-factor', '12');
  await page.fill('#u-code', CARTON);
  await page.click('[data-a=unitKeep]');
  await expect(page.getByTestId('pack-chips')).toContainText('كرتونة ×12 = 170.00');
  await page.click('[data-a=addProduct]');
  await expect(toast(page)).toHaveText('الصنف اتضاف');
  await expect(page.locator('#p-name')).toHaveValue('');
  const row = page.getByTestId('product-row');
  await expect(row).toHaveCount(1);
  await expect(row).toContainText('كرتونة ×12 = 170.00');

  // 48 pieces at 10.00 each arrive as opening stock: cost 10.00, margin 5.00.
  await page.evaluate(() => {
    const app = (window as any).qvApp;
    const sku = app.model.products[0].sku;
    return app.submit({ type: 'opening', stock: [{ sku, loc: 'shop', qty: 48000, unitCost: 1000 }] });
  });
  await open(page, 'sell');
  await open(page, 'products');
  await expect(row.getByTestId('cost')).toHaveText('10.00');
  await expect(row.getByTestId('margin')).toHaveText('5.00');
  await expect(row.getByTestId('stock')).toHaveText('48');

  // The till sells the carton by its barcode: 12 pieces go.
  await open(page, 'sell');
  await page.fill('#scan', CARTON);
  await page.press('#scan', 'Enter');
  await expect(page.getByTestId('line')).toContainText('كرتونة');
  // 170.00 and 14 % tax.
  await expect(page.getByTestId('total')).toHaveText('193.80');
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt')).toContainText('كرتونة');
  await open(page, 'products');
  await expect(row.getByTestId('stock')).toHaveText('36');

  // Labels: 24 by default, as many as asked, three to a row on paper.
  await row.locator('[data-a=labels]').click();
  await expect(page.getByTestId('label')).toHaveCount(24);
  await page.fill('#lb-count', '7');
  await expect(page.getByTestId('label')).toHaveCount(7);
  await expect(page.getByTestId('label').first()).toContainText('شاي العروسة');
  await expect(page.getByTestId('label').first().locator('svg')).toHaveAttribute('aria-label', PIECE);
  await page.emulateMedia({ media: 'print' });
  const columns = await page.getByTestId('labels').evaluate((el) => getComputedStyle(el).gridTemplateColumns.split(' ').length);
  expect(columns).toBe(3);
  await page.emulateMedia({ media: 'screen' });
  await page.click('[data-a=labelsClose]');

  // A 600 × 300 picture is kept at 200 × 100 and shows on the till's tile.
  const png = await page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 600;
    canvas.height = 300;
    canvas.getContext('2d')!.fillRect(0, 0, 600, 300);
    return canvas.toDataURL('image/png').split(',')[1];
  });
  await page.getByTestId('picture-pick').locator('input').setInputFiles({ name: 'tea.png', mimeType: 'image/png', buffer: Buffer.from(png, 'base64') });
  await expect(toast(page)).toHaveText('اتحطّت الصورة ✓');
  await page.getByTestId('picture-pick').locator('input').setInputFiles({ name: 'tea.png', mimeType: 'image/png', buffer: Buffer.from('not a picture') });
  await expect(toast(page)).toHaveText('الصورة دي مش راضية تتقري');
  await open(page, 'sell');
  const size = await page.getByTestId('tile').locator('img').evaluate((img: HTMLImageElement) => img.decode().then(() => [img.naturalWidth, img.naturalHeight]));
  expect(size).toEqual([200, 100]);
  await open(page, 'products');

  // The barcode sheet opens in its own window, three boxes to a row.
  const [sheet] = await Promise.all([page.waitForEvent('popup'), page.click('[data-a=barSheet]')]);
  await expect(sheet.getByTestId('sheet-box')).toHaveCount(1);
  await expect(sheet.locator('h1')).toHaveText('Qorvana · باركودات الأصناف');
  expect(await sheet.locator('.grid').evaluate((el) => getComputedStyle(el).gridTemplateColumns.split(' ').length)).toBe(3);
  await sheet.close();

  // An edit of the price keeps both barcodes and the carton.
  await row.locator('[data-a=editProduct]').click();
  await expect(page.getByTestId('product-form')).toContainText('تعديل: شاي العروسة');
  await expect(page.locator('#p-price')).toHaveValue('15.00');
  await page.fill('#p-price', '16');
  await page.click('[data-a=addProduct]');
  await expect(toast(page)).toHaveText('الصنف اتعدّل — والتعديل مختوم في الدفتر');
  await expect(row.locator('td').nth(3)).toHaveText('16.00');
  const product = await stored(page);
  expect(product.barcodes).toEqual([PIECE, PIECE_TOO]);
  expect(product.units).toMatchObject([{ name: 'كرتونة', factor: 12, price: 17000, barcodes: [CARTON] }]);

  // A storekeeper counts blind and cannot approve; a cashier's code is no manager's.
  await open(page, 'setup');
  const cashier = await addStaff(page, 'منى', 'cashier');
  const keeper = await addStaff(page, 'حسن', 'stock');
  const manager = await addStaff(page, 'سارة', 'manager');
  await signInStaff(page, keeper);
  await open(page, 'count');
  await page.click('[data-a=cntStart][data-mode=full]');
  const counting = page.getByTestId('counting');
  await expect(counting).toContainText('شاي العروسة');
  await expect(counting.getByTestId('count-field')).not.toContainText('36');
  await expect(page.locator('#cnt-0')).toHaveValue('');
  await page.click('[data-a=cntReview]');
  await expect(toast(page)).toHaveText('لسه 1 صنف ما اتعدّش');
  // Photos of a shelf: the carton, both piece codes and a code of no product.
  const photos = await Promise.all(
    [CARTON, PIECE, PIECE_TOO, UNKNOWN].map(async (text) => ({ name: `${text}.png`, mimeType: 'image/png', buffer: await bwipjs.toBuffer({ bcid: 'ean13', text, scale: 3, includetext: true, paddingwidth: 20, paddingheight: 20, backgroundcolor: 'ffffff' }) })),
  );
  await page.locator('#cnt-photos').setInputFiles(photos);
  await expect(toast(page)).toHaveText(`اتعدّ من الصور: شاي العروسة 14 · باركود مش متسجّل: ${UNKNOWN}`);
  await expect(page.locator('#cnt-0')).toHaveValue('14');
  await page.fill('#cnt-0', '35');
  await page.click('[data-a=cntReview]');
  const review = page.getByTestId('review-row');
  await expect(review).toContainText('36');
  await expect(review).toContainText('-1');
  await page.click('[data-a=cntPost]');
  await expect(page.getByTestId('manager-call')).toContainText('الاعتماد للمدير بس');
  await page.fill('#mg-pass', cashier);
  await page.click('[data-a=gateOk]');
  await expect(toast(page)).toHaveText(/مش لمدير/);
  await expect(page.getByTestId('count-review')).toBeVisible();
  await page.fill('#mg-pass', manager);
  await page.click('[data-a=gateOk]');
  await expect(toast(page)).toHaveText('اتسجّلت 1 فروق في الدفاتر');

  // The minutes: one piece short, worth 10.00 at the moving-average cost.
  const minutes = page.getByTestId('count-minutes');
  await expect(minutes).toContainText('اعتمده سارة');
  await expect(page.getByTestId('minutes-row')).toContainText('-1.000');
  await expect(page.getByTestId('minutes-row')).toContainText('-10.00');
  await expect(page.getByTestId('minutes-total')).toContainText('1 صنف');
  await expect(page.getByTestId('minutes-total')).toContainText('-10.00');
  const by = await page.evaluate(() => {
    const app = (window as any).qvApp;
    const events = app.core.call('events', {}).value as { type: string; by: string }[];
    const staff = app.core.call('staffList', {}).value as { id: string; name: string }[];
    return staff.find((s) => s.id === events.filter((e) => e.type === 'stockCount').at(-1)!.by)?.name;
  });
  expect(by).toBe('سارة');
  await page.click('[data-a=cntClose]');
  await expect(page.getByTestId('count-start')).toBeVisible();
});

test('a big shop: quick items become products, the list and a full count draw a slice at a time, and a count keeps what was typed on every page', async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await page.evaluate(() => {
    const app = (window as any).qvApp;
    const products = Array.from({ length: 150 }, (_, i) => ({ sku: `p${i}`, name: `صنف رقم ${i}`, price: 100 + i, barcodes: [`99${String(i).padStart(4, '0')}`] }));
    return app.submitAll(products.map((product) => ({ type: 'productUpsert', product })));
  });
  // Bags of ice sold three times as a quick item are offered as a product.
  for (let i = 0; i < 3; i++) {
    await open(page, 'sell');
    await page.click('[data-a=quickOpen]');
    await page.fill('#q-price', '5');
    await page.fill('#q-name', 'كيس تلج');
    await page.click('[data-a=quickAdd]');
    await page.click('[data-testid=pay-exact]');
    await expect(page.getByTestId('receipt')).toContainText('كيس تلج');
  }
  await open(page, 'products');
  await expect(page.getByTestId('tidy')).toContainText('بعت «كيس تلج» 3 مرة بـ 5.00');
  await page.click('[data-a=adopt]');
  await expect(page.locator('#toast')).toHaveText('اتعمل صنف — اعمل له جرد أو شراء عشان مخزونه يبان');
  await expect(page.getByTestId('tidy')).toHaveCount(0);
  const rows = page.getByTestId('product-row');
  await expect(rows).toHaveCount(50);
  await page.click('[data-a=productMore]');
  await expect(rows).toHaveCount(100);
  await page.fill('#p-find', 'رقم 14');
  // 14 and 140–149.
  await expect(rows).toHaveCount(11);
  await page.fill('#p-find', 'مفيش كده');
  await expect(page.getByTestId('no-products')).toHaveText('مفيش صنف بالاسم ده');

  await open(page, 'count');
  await page.click('[data-a=cntStart][data-mode=full]');
  const fields = page.getByTestId('count-field');
  await expect(fields).toHaveCount(100);
  await page.fill('#cnt-0', '3');
  await page.click('[data-a=cntPage][data-to="1"]');
  await expect(fields).toHaveCount(51);
  await page.fill('#cnt-149', '4');
  await page.click('[data-a=cntPage][data-to="0"]');
  await expect(page.locator('#cnt-0')).toHaveValue('3');
  await page.click('[data-a=cntReview]');
  await expect(page.locator('#toast')).toHaveText('لسه 149 صنف ما اتعدّش');
  // The first product left is on the first page.
  await expect(page.locator('#cnt-1')).toBeVisible();
  await page.click('[data-a=cntPage][data-to="1"]');
  await expect(page.locator('#cnt-149')).toHaveValue('4');
});
