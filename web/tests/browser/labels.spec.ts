// Labels and the barcode sheet as they come off the printer: printed to PDF
// the way the page prints, made into pictures, and read back by the same
// barcode reader that counts a shelf from photos.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { prepareZXingModule, readBarcodes } from 'zxing-wasm/reader';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, open } from './steps.ts';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SHOTS = path.join(HERE, '..', '..', '..', 'build', 'web', 'shots');
const READER_WASM = path.join(HERE, '..', '..', 'node_modules', 'zxing-wasm', 'dist', 'reader', 'zxing_reader.wasm');

const TEA = '6221000000201';
const COLA = '6221000000218';
const OIL_CARTON = '6221000000225';
const SUGAR = '6221000000300';
const RICE = 'RICE-5KG';

const PRODUCTS = [
  { sku: 'tea', name: 'شاي العروسة ناعم 250 جرام', price: 1500, barcodes: [TEA] },
  // Only its carton has a code: its labels carry that one, the sheet leaves it out.
  { sku: 'oil', name: 'زيت كريستال عباد الشمس 1.8 لتر', price: 8950, units: [{ id: 'ctn', name: 'كرتونة', factor: 12, price: 100000, barcodes: [OIL_CARTON] }] },
  { sku: 'cola', name: 'Cola 1L', price: 2000, barcodes: [COLA] },
  { sku: 'rice', name: 'أرز الضحى 5 كيلو', price: 21000, barcodes: [RICE] },
  { sku: 'sugar', name: 'سكر', price: 3000, barcodes: [SUGAR] },
];

// The page as printed on A4, one picture per sheet of paper at 200 dpi.
async function printed(page: Page, name: string): Promise<string[]> {
  mkdirSync(SHOTS, { recursive: true });
  for (const old of readdirSync(SHOTS).filter((f) => f.startsWith(`${name}-`))) rmSync(path.join(SHOTS, old));
  await page.emulateMedia({ media: 'print' });
  const pdf = path.join(SHOTS, `${name}.pdf`);
  await page.pdf({ path: pdf, format: 'A4' });
  execFileSync('pdftoppm', ['-png', '-r', '200', pdf, path.join(SHOTS, name)]);
  return readdirSync(SHOTS)
    .filter((f) => f.startsWith(`${name}-`) && f.endsWith('.png'))
    .sort()
    .map((f) => path.join(SHOTS, f));
}

interface Read {
  text: string;
  x: number;
  top: number;
  bottom: number;
}

let readerReady: Promise<unknown> | undefined;

// Every valid code in a picture with where it stands.
async function codesIn(png: string): Promise<Read[]> {
  readerReady ??= prepareZXingModule({ overrides: { wasmBinary: readFileSync(READER_WASM).buffer }, fireImmediately: true });
  await readerReady;
  const found = await readBarcodes(new Uint8Array(readFileSync(png)), { formats: ['EAN13', 'QRCode'], maxNumberOfSymbols: 255, tryHarder: true });
  return found
    .filter((r) => r.isValid)
    .map((r) => {
      const corners = Object.values(r.position);
      const ys = corners.map((p) => p.y);
      return { text: r.text, x: corners.reduce((sum, p) => sum + p.x, 0) / 4, top: Math.min(...ys), bottom: Math.max(...ys) };
    });
}

// The codes grouped into printed rows (codes whose heights overlap share a
// row; a QR code stands taller than a bar code), top to bottom, each row
// right to left.
function rowsOf(reads: Read[]): string[][] {
  const rows: { bottom: number; reads: Read[] }[] = [];
  for (const r of [...reads].sort((a, b) => a.top - b.top)) {
    const last = rows.at(-1);
    if (last && r.top < last.bottom) {
      last.reads.push(r);
      last.bottom = Math.max(last.bottom, r.bottom);
    } else rows.push({ bottom: r.bottom, reads: [r] });
  }
  return rows.map((row) => row.reads.sort((a, b) => b.x - a.x).map((r) => r.text));
}

async function feedAsShelfPhoto(page: Page, png: string): Promise<void> {
  await page.locator('#cnt-photos').setInputFiles({ name: path.basename(png), mimeType: 'image/png', buffer: readFileSync(png) });
}

test('labels and the barcode sheet print three to a row and read back as the products’ codes', async ({ page }) => {
  // A print dialog would hold the page: each window notes that it asked instead.
  await page.context().addInitScript(() => {
    window.print = () => document.documentElement.setAttribute('data-printed', 'yes');
  });
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await page.evaluate((products) => (window as any).qvApp.submitAll(products.map((product) => ({ type: 'productUpsert', product }))), PRODUCTS);
  await open(page, 'products');
  const rows = page.getByTestId('product-row');
  await expect(rows).toHaveCount(PRODUCTS.length);

  // Seven labels of tea: two full rows of three and one alone.
  await rows.filter({ hasText: 'شاي العروسة' }).locator('[data-a=labels]').click();
  await page.fill('#lb-count', '7');
  await expect(page.getByTestId('label')).toHaveCount(7);
  const labelPages = await printed(page, 'labels-tea');
  expect(labelPages).toHaveLength(1);
  expect(rowsOf(await codesIn(labelPages[0]))).toEqual([[TEA, TEA, TEA], [TEA, TEA, TEA], [TEA]]);
  await page.emulateMedia({ media: 'screen' });

  // A product whose only code is its carton's gets labels of that code, at
  // the carton's price: the price the till charges when it is scanned.
  await page.click('[data-a=labelsClose]');
  await rows.filter({ hasText: 'زيت كريستال' }).locator('[data-a=labels]').click();
  await page.fill('#lb-count', '3');
  await expect(page.getByTestId('label')).toHaveCount(3);
  await expect(page.getByTestId('label').first()).toContainText('كرتونة ×12');
  await expect(page.getByTestId('label').first()).toContainText('1,000.00');
  await expect(page.getByTestId('label').first()).not.toContainText('89.50');
  const oilPages = await printed(page, 'labels-oil');
  expect(rowsOf(await codesIn(oilPages[0]))).toEqual([[OIL_CARTON, OIL_CARTON, OIL_CARTON]]);
  await page.emulateMedia({ media: 'screen' });
  await page.click('[data-a=labelsClose]');

  // The sheet: every product with its own code, in catalogue order, right to left;
  // a code that is not EAN-13 as a QR code.
  const [sheet] = await Promise.all([page.waitForEvent('popup'), page.click('[data-a=barSheet]')]);
  await expect(sheet.getByTestId('sheet-box')).toHaveCount(4);
  await expect(sheet.locator('html')).toHaveAttribute('data-printed', 'yes');
  const sheetPages = await printed(sheet, 'barcode-sheet');
  expect(sheetPages).toHaveLength(1);
  expect(rowsOf(await codesIn(sheetPages[0]))).toEqual([[TEA, COLA, RICE], [SUGAR]]);
  await sheet.close();

  // The till's own reader, fed the printed pages as photos of a shelf.
  await open(page, 'count');
  await page.click('[data-a=cntStart][data-mode=full]');
  await feedAsShelfPhoto(page, labelPages[0]);
  await expect(page.locator('#toast')).toHaveText('اتعدّ من الصور: شاي العروسة ناعم 250 جرام 7');
  await feedAsShelfPhoto(page, oilPages[0]);
  await expect(page.locator('#toast')).toHaveText('اتعدّ من الصور: زيت كريستال عباد الشمس 1.8 لتر 36');
  await feedAsShelfPhoto(page, sheetPages[0]);
  // Named in the order the reader met them, which is its own business.
  for (const one of ['شاي العروسة ناعم 250 جرام 1', 'Cola 1L 1', 'أرز الضحى 5 كيلو 1', 'سكر 1']) await expect(page.locator('#toast')).toContainText(one);
  await expect(page.locator('#toast')).not.toContainText('باركود مش متسجّل');
  const counted = await page.getByTestId('count-field').locator('input').evaluateAll((inputs) => inputs.map((i) => (i as HTMLInputElement).value));
  expect(counted).toEqual(['8', '36', '1', '1', '1']);
});
