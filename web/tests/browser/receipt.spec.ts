// The receipt page after a real sale: its figures, the picture sent to
// WhatsApp, and how it looks on screen and on thermal paper. Screenshots and
// the printed receipt go to build/web/shots for looking at.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop } from './steps.ts';

const SHOTS = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'build', 'web', 'shots');

// Records a sale as the till's completion does: through the write gate, then
// the event and the change kept for the receipt page, which it opens. Two
// lines, a coupon, cash, card and the rest on the customer's account.
async function sell(page: Page): Promise<{ seq: number; total: string; symbol: string }> {
  return page.evaluate(async () => {
    const app = (window as any).qvApp;
    await app.submit({ type: 'couponUpsert', coupon: { code: 'EID10', kind: 'amount', value: 1000, from: '2026-01-01', to: '2099-12-31' } });
    const sale = {
      type: 'sale', loc: 'shop', taxRateBp: app.model.settings.taxBp, customerId: 'منى عادل', coupon: 'EID10',
      lines: [{ sku: 'p1', qty: 3000, unitPrice: 1500, discount: 0 }, { sku: 'p5', qty: 1000, unitPrice: 14500, discount: 0 }],
    };
    const preview = app.core.call('previewSale', { command: { ...sale, opId: 'preview', date: '2026-06-01' } }).value;
    const event = await app.submit({ ...sale, payments: [{ account: 'CASH:main', amount: 10000 }, { account: 'CARD', amount: 5000 }] });
    app.model.sale.receipt = { event, change: 0 };
    app.model.section = 'receipt';
    app.draw();
    return { seq: event.seq, total: app.money.format(preview.total), symbol: app.money.symbol() };
  });
}

const look = (page: Page, lang: 'ar' | 'en', theme: 'dark' | 'light', paper = '80') =>
  page.evaluate(([lang, theme, paper]) => {
    const app = (window as any).qvApp;
    Object.assign(app.model.settings, { lang, theme, paper });
    app.saveSettings();
    app.draw();
  }, [lang, theme, paper]);

const pngSize = (png: Buffer) => ({ signature: png.subarray(1, 4).toString(), width: png.readUInt32BE(16), height: png.readUInt32BE(20) });

// Signed in over the sample shop; the chat a test opens never leaves the machine.
async function sampleShop(page: Page): Promise<void> {
  await page.context().route('https://wa.me/**', (route) => route.fulfill({ body: 'chat' }));
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
}

test('the receipt of a sale: its figures, and the picture and text sent to WhatsApp', async ({ page }) => {
  await sampleShop(page);
  // Before any sale (or after a reload) there is nothing to show but the way back.
  await page.evaluate(() => {
    const app = (window as any).qvApp;
    app.model.section = 'receipt';
    app.draw();
  });
  await expect(page.getByTestId('no-receipt').locator('[data-go=sell]')).toBeVisible();
  const { seq, total, symbol } = await sell(page);

  const receipt = page.getByTestId('receipt');
  await expect(page.getByTestId('receipt-heading')).toContainText(`#${seq}`);
  await expect(receipt.locator('tr.total')).toContainText(total);
  await expect(receipt.locator('tr.customer')).toContainText('منى عادل');
  await expect(receipt.locator('tr.paid')).toHaveCount(2);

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
  const message = `إيصال Qorvana · #${seq} · ${total} ${symbol}`;
  await expect.poll(() => page.evaluate(() => (window as any).shared)).toEqual({ name: `receipt-${seq}.png`, type: 'image/png', text: message });
  expect(opened).toEqual([]);
  await page.evaluate(() => Reflect.deleteProperty(navigator, 'canShare') && Reflect.deleteProperty(navigator, 'share'));

  // Without a share sheet for files: the picture is saved and the chat opens without a number.
  const [download, chat] = await Promise.all([page.waitForEvent('download'), page.waitForEvent('popup'), page.click('[data-a=waReceipt]')]);
  expect(download.suggestedFilename()).toBe(`receipt-${seq}.png`);
  const picture = path.join(SHOTS, 'receipt-picture-ar.png');
  await download.saveAs(picture);
  // Two goods, a gap, tax, total, cash, card and credit; the receipt mark is on.
  expect(pngSize(readFileSync(picture))).toEqual({ signature: 'PNG', width: 576, height: 200 + 44 * 8 + 60 });
  expect(new URL(chat.url()).pathname).toBe('/');
  expect(new URL(chat.url()).searchParams.get('text')).toBe(message);

  await page.fill('#r-mobile', '0100 123 4567');
  const [, withNumber] = await Promise.all([page.waitForEvent('download'), page.waitForEvent('popup'), page.click('[data-a=waReceipt]')]);
  expect(new URL(withNumber.url()).pathname).toBe('/201001234567');

  // Inside the desktop window the host opens the link, not a window of the web view.
  await page.evaluate(() => {
    (window as any).qvApp.host = { invoke: async (name: string, args: unknown) => Object.assign(window, { invoked: { name, args } }) };
  });
  opened.length = 0;
  await page.click('[data-a=waReceipt]');
  await expect.poll(() => page.evaluate(() => (window as any).invoked?.args.url)).toContain('https://wa.me/201001234567?text=');
  expect(await page.evaluate(() => (window as any).invoked.name)).toBe('open_url');
  expect(opened).toEqual([`receipt-${seq}.png`]);
});

test('the receipt on screen in both languages and themes, wide and narrow, and printed on 80 and 58 mm paper', async ({ page }) => {
  await sampleShop(page);
  await sell(page);
  const receipt = page.getByTestId('receipt');
  for (const [lang, theme] of [['ar', 'dark'], ['en', 'light']] as const) {
    await look(page, lang, theme);
    for (const [width, height] of [[1280, 800], [390, 844]]) {
      await page.setViewportSize({ width, height });
      await expect(receipt).toBeVisible();
      await page.screenshot({ path: path.join(SHOTS, `receipt-${lang}-${theme}-${width}.png`), fullPage: true });
    }
  }
  // English and left to right, for looking at beside the Arabic one.
  const [english] = await Promise.all([page.waitForEvent('download'), page.waitForEvent('popup'), page.click('[data-a=waReceipt]')]);
  await english.saveAs(path.join(SHOTS, 'receipt-picture-en.png'));

  for (const paper of ['80', '58']) {
    await look(page, 'ar', 'dark', paper);
    const pdf = path.join(SHOTS, `receipt-print-${paper}mm.pdf`);
    await page.pdf({ path: pdf, width: `${paper}mm`, printBackground: true });
    execFileSync('pdftoppm', ['-png', '-r', '203', '-singlefile', pdf, pdf.replace(/\.pdf$/, '')]);
  }
});
