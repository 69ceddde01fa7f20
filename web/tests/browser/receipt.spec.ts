// The receipt page after a sale at the till: its figures, the picture and
// text sent to WhatsApp, and how it looks on screen and on thermal paper.
// Screenshots and the printed receipts go to build/web/shots for looking at.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open } from './steps.ts';

const SHOTS = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'build', 'web', 'shots');
mkdirSync(SHOTS, { recursive: true });
const CHOCOLATE = '6221000000010';

// Three chocolates, a jar of coffee and a quick item, paid by card and cash
// with the rest on the customer's account.
async function sell(page: Page): Promise<{ seq: string; total: string }> {
  await page.context().route('https://wa.me/**', (route) => route.fulfill({ body: 'chat' }));
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(`${SECURE}/index.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'sell');
  for (let i = 0; i < 3; i++) {
    await page.fill('#scan', CHOCOLATE);
    await page.press('#scan', 'Enter');
  }
  await page.getByTestId('tile').filter({ hasText: 'قهوة سريعة' }).click();
  await page.click('[data-a=quickOpen]');
  await page.fill('#q-price', '2');
  await page.fill('#q-name', 'كيس');
  await page.click('[data-a=quickAdd]');
  const total = (await page.getByTestId('total').textContent())!;
  await page.click('[data-testid=pay-open]');
  await page.fill('#pay-card', '50');
  await page.fill('#pay-cash', '100');
  await page.fill('#pay-cust', 'منى عادل');
  await page.click('[data-testid=pay-confirm]');
  const heading = (await page.getByTestId('receipt-heading').textContent())!;
  return { seq: heading.match(/#(\d+)/)![1], total };
}

const pngSize = (png: Buffer) => ({ signature: png.subarray(1, 4).toString(), width: png.readUInt32BE(16), height: png.readUInt32BE(20) });

test('the receipt of a sale: its figures, and the picture and text sent to WhatsApp', async ({ page }) => {
  const { seq, total } = await sell(page);
  const receipt = page.getByTestId('receipt');
  await expect(receipt.locator('tr.line')).toHaveCount(3);
  // The quick item's name, kept in its own direction, then its count in pieces.
  await expect(receipt.locator('tr.line').last()).toContainText('\u2068كيس\u2069 × 1 قطعة');
  await expect(receipt.locator('tr.total')).toContainText(total);
  await expect(receipt.locator('tr.paid')).toHaveText([/كاش\s*100.00/, /بطاقة\s*50.00/]);
  await expect(receipt.locator('tr.customer')).toContainText('منى عادل');
  await expect(receipt.locator('tr.customer')).toContainText('عليه آجل');

  // A phone's share sheet takes the picture and the text when no mobile is typed; cancelling it is silent.
  const opened: string[] = [];
  page.on('popup', (p) => opened.push(p.url()));
  page.on('download', (d) => opened.push(d.suggestedFilename()));
  await page.evaluate(() => {
    Object.assign(navigator, {
      canShare: (data: { files?: File[] }) => Array.isArray(data.files),
      share: async (data: { files: File[]; text: string }) => {
        Object.assign(window, { shared: { name: data.files[0].name, type: data.files[0].type, text: data.text } });
        throw new DOMException('cancelled', 'AbortError');
      },
    });
  });
  await page.click('[data-a=waReceipt]');
  const message = `إيصال Qorvana · #${seq} · ${total} ج`;
  await expect.poll(() => page.evaluate(() => (window as any).shared)).toEqual({ name: `receipt-${seq}.png`, type: 'image/png', text: message });
  expect(opened).toEqual([]);
  await page.evaluate(() => Reflect.deleteProperty(navigator, 'canShare') && Reflect.deleteProperty(navigator, 'share'));

  // Without a share sheet for files: the picture is saved and the chat opens without a number.
  const [download, chat] = await Promise.all([page.waitForEvent('download'), page.waitForEvent('popup'), page.click('[data-a=waReceipt]')]);
  expect(download.suggestedFilename()).toBe(`receipt-${seq}.png`);
  const picture = path.join(SHOTS, 'receipt-picture-ar.png');
  await download.saveAs(picture);
  // Three goods, a gap, tax, total, cash, card and credit; the receipt mark is on.
  expect(pngSize(readFileSync(picture))).toEqual({ signature: 'PNG', width: 576, height: 200 + 44 * 9 + 60 });
  expect(new URL(chat.url()).pathname).toBe('/');
  expect(new URL(chat.url()).searchParams.get('text')).toBe(message);

  await page.fill('#r-mobile', '0100 123 4567');
  const [, withNumber] = await Promise.all([page.waitForEvent('download'), page.waitForEvent('popup'), page.click('[data-a=waReceipt]')]);
  expect(new URL(withNumber.url()).pathname).toBe('/201001234567');

  await page.click('[data-go=sell]');
  await expect(page.locator('#scan')).toBeVisible();
});

// The receipt is reached from buttons only; a button of the page's own kind takes the test back to it.
const backToReceipt = (page: Page) =>
  page.evaluate(() => {
    const button = Object.assign(document.createElement('button'), { hidden: true });
    button.dataset.go = 'receipt';
    document.body.append(button);
    button.click();
    button.remove();
  });

async function print(page: Page, paper: '80' | '58'): Promise<void> {
  const pdf = path.join(SHOTS, `receipt-print-${paper}mm.pdf`);
  await page.pdf({ path: pdf, width: `${paper}mm`, printBackground: true });
  execFileSync('pdftoppm', ['-png', '-r', '203', '-singlefile', pdf, pdf.replace(/\.pdf$/, '')]);
}

test('the receipt on screen in both languages and themes, wide and narrow, and printed on 80 and 58 mm paper', async ({ page }) => {
  await sell(page);
  const receipt = page.getByTestId('receipt');
  await print(page, '80');
  for (const look of ['ar-dark', 'en-light']) {
    if (look === 'en-light') {
      await page.click('[data-a=lang]');
      await page.click('[data-a=theme]');
    }
    for (const [width, height] of [[1280, 800], [390, 844]]) {
      await page.setViewportSize({ width, height });
      await expect(receipt).toBeVisible();
      await page.screenshot({ path: path.join(SHOTS, `receipt-${look}-${width}.png`), fullPage: true });
    }
  }
  // English and left to right, for looking at beside the Arabic one.
  await page.setViewportSize({ width: 1280, height: 800 });
  const [english] = await Promise.all([page.waitForEvent('download'), page.waitForEvent('popup'), page.click('[data-a=waReceipt]')]);
  await english.saveAs(path.join(SHOTS, 'receipt-picture-en.png'));

  await open(page, 'setup');
  await page.check('#s-paper58');
  await page.click('[data-a=generalSave]');
  await backToReceipt(page);
  await expect(page.locator('.receipt-page')).toHaveAttribute('data-paper', '58');
  await print(page, '58');
});
