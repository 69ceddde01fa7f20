// The till on the real store: scanning with its refusals, paying in cash,
// card and on credit, returning a whole invoice, holding a sale aside and
// the open sale coming back after the page went away.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SECURE } from './chromium.ts';
import { browserPid, killBrowser, launch } from './killed-browser.ts';
import { addStaff, bigValue, enterAsNewOwner, loadSampleShop, open, signIn, storage } from './steps.ts';

const CHOCOLATE = '6221000000010';
const WATER = '6221000000027';
const MILK_EXPIRED = '6221000000089';

async function scan(page: Page, code: string): Promise<void> {
  await page.fill('#scan', code);
  await page.press('#scan', 'Enter');
}

const toast = (page: Page) => page.locator('#toast');

// A new owner's device with the sample shop, at the till.
async function tillOfSampleShop(page: Page, path = 'index.html'): Promise<void> {
  await page.goto(`${SECURE}/${path}`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'sell');
}

// The pictures the README opens with, kept current by this test.
const PICTURES = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'docs', 'pictures');
const lines = (page: Page) => page.getByTestId('line');

// The power log as the device keeps it.
const powerLog = async (page: Page) => (await bigValue<{ what: string }[]>(page, 'qv.powerLog')) ?? [];

test('a day at the till', async ({ page }) => {
  await tillOfSampleShop(page);

  await scan(page, MILK_EXPIRED);
  await expect(toast(page)).toHaveText('الصنف ده منتهي الصلاحية');
  await scan(page, '1234');
  await expect(toast(page)).toHaveText('صنف مش معروف');
  await expect(lines(page)).toHaveCount(0);

  await scan(page, CHOCOLATE);
  await scan(page, CHOCOLATE);
  await page.getByTestId('tile').filter({ hasText: 'مياه معدنية' }).click();
  await expect(lines(page)).toHaveCount(2);
  // 2 × 15.00 + 8.00 = 38.00, and 14 % tax: 43.32.
  await expect(page.getByTestId('total')).toHaveText('43.32');
  await page.evaluate(() => document.getElementById('toast')?.classList.remove('show'));
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.screenshot({ path: path.join(PICTURES, 'till-ar-dark.png') });
  await page.setViewportSize({ width: 390, height: 844 });
  await page.screenshot({ path: path.join(PICTURES, 'till-phone.png') });
  await page.setViewportSize({ width: 1280, height: 720 });

  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt-heading')).toContainText('#11');
  await expect(page.getByTestId('receipt')).toContainText('43.32');
  expect((await storage(page)).count).toBe('11');

  // Card and part cash leave some on credit: refused without a customer.
  await open(page, 'sell');
  await scan(page, WATER);
  await page.click('[data-testid=pay-open]');
  await page.fill('#pay-card', '5');
  await page.fill('#pay-cash', '2');
  await expect(page.getByTestId('pay-sheet')).toContainText('لازم اسم العميل');
  await page.click('[data-testid=pay-confirm]');
  await expect(toast(page)).toHaveText('فيه جزء آجل — اكتب اسم العميل');
  await page.fill('#pay-cust', 'علي');
  await page.click('[data-testid=pay-confirm]');
  await expect(page.getByTestId('receipt-heading')).toContainText('#12');
  await expect(page.getByTestId('receipt')).toContainText('علي');

  // The whole of invoice #11 comes back, once.
  await open(page, 'sell');
  page.once('dialog', (d) => d.accept('#11'));
  await page.click('[data-a=tillReturn]');
  await expect(toast(page)).toHaveText('المرتجع اتسجّل والبضاعة رجعت');
  page.once('dialog', (d) => d.accept('11'));
  await page.click('[data-a=tillReturn]');
  await expect(toast(page)).toHaveText('اترجّعت قبل كده');
  page.once('dialog', (d) => d.accept('3'));
  await page.click('[data-a=tillReturn]');
  await expect(toast(page)).toHaveText('مفيش فاتورة بيع بالرقم ده');
  expect((await storage(page)).count).toBe('13');
});

test('held and open sales come back after a reload, and are recorded once', async ({ page }) => {
  await tillOfSampleShop(page);

  await scan(page, WATER);
  await page.click('[data-a=hold]');
  await expect(toast(page)).toHaveText('الفاتورة اتعلّقت');
  await expect(lines(page)).toHaveCount(0);
  await scan(page, CHOCOLATE);
  // The open sale is kept a moment after the scan; a reload before that
  // would find nothing to bring back.
  await expect.poll(async () => (await bigValue<{ lines: unknown[] }>(page, 'qv.hold'))?.lines.length).toBe(1);

  await page.reload();
  await signIn(page);
  await expect(toast(page)).toHaveText('رجّعنا الفاتورة اللي كانت مفتوحة قبل ما الجهاز يقفل');
  await open(page, 'sell');
  await expect(lines(page)).toHaveCount(1);
  await expect(lines(page)).toContainText('شوكولاتة');
  expect((await powerLog(page))[0]).toMatchObject({ what: 'restored' });

  // A held sale waits while another is open.
  await page.getByTestId('held-list').locator('[data-a=unhold]').click();
  await expect(toast(page)).toHaveText('علّق أو خلّص الفاتورة اللي مفتوحة الأول');
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt-heading')).toContainText('#11');
  await open(page, 'sell');
  await page.getByTestId('held-list').locator('[data-a=unhold]').click();
  await expect(lines(page)).toContainText('مياه');
  await expect(page.getByTestId('held-list')).toHaveCount(0);

  // The sealed sale is not restored a second time.
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt-heading')).toContainText('#12');
  await page.reload();
  await signIn(page);
  await open(page, 'sell');
  await expect(lines(page)).toHaveCount(0);
  expect((await storage(page)).count).toBe('12');
});

// Offers, a coupon and a gift card at the till: what the screen shows and
// what the sale records are the engine's figures to the minor unit, in a
// two- and a three-decimal currency.
for (const currency of ['EGP', 'KWD']) {
  test(`promotions at the till in ${currency}`, async ({ page }) => {
    await page.goto(`${SECURE}/harness/shop.html`);
    await enterAsNewOwner(page);
    await page.evaluate(async (currency) => {
      const app = (window as any).qvApp;
      app.model.settings.currency = currency;
      app.saveSettings();
      const day = (n: number) => new Date(Date.now() + n * 86_400_000).toISOString().slice(0, 10);
      await app.submitAll([
        { type: 'productUpsert', product: { sku: 'tea', name: 'Tea', price: 12345, barcodes: ['1111'], category: 'drinks' } },
        { type: 'stockCount', sku: 'tea', loc: 'shop', counted: 50000, unitCost: 7000 },
        { type: 'offerUpsert', offer: { id: 'o1', name: 'Drinks 15%', kind: 'pct', value: 1500, category: 'drinks', from: day(-1), to: day(5) } },
        { type: 'couponUpsert', coupon: { code: 'SAVE7', kind: 'pct', value: 700, from: day(-1), to: day(5) } },
        { type: 'giftCardIssue', code: 'GIFT1', amount: 5000, payments: [{ account: 'CASH:main', amount: 5000 }] },
      ]);
      app.draw();
    }, currency);
    await open(page, 'sell');
    await expect(page.getByTestId('tile').first()).toContainText('Drinks 15%');
    await scan(page, '1111');
    await scan(page, '1111');
    await scan(page, '1111');
    await page.fill('#cp-code', 'save7');
    await page.click('[data-a=cpOn]');
    await page.fill('#gc-code', 'gift1');
    await page.click('[data-a=gcOn]');
    const engine = await page.evaluate(() => {
      const app = (window as any).qvApp;
      const command = {
        type: 'sale', opId: 'preview', date: new Date().toISOString().slice(0, 10), loc: 'shop', taxRateBp: app.model.settings.taxBp,
        coupon: 'SAVE7', lines: [{ sku: 'tea', qty: 3000, unitPrice: 12345, discount: 0 }],
      };
      const preview = app.core.call('previewSale', { command }).value;
      const due = preview.total - Math.min(5000, preview.total);
      return { total: preview.total, due: app.money.format(due), tax: app.money.format(preview.tax) };
    });
    await expect(page.getByTestId('total')).toHaveText(engine.due);
    await expect(page.locator('.cart')).toContainText(engine.tax);
    await page.click('[data-testid=pay-exact]');
    await expect(page.getByTestId('receipt')).toContainText('GIFT1');
    const sealed = await page.evaluate(() => {
      const app = (window as any).qvApp;
      const event = app.model.sale.receipt.event;
      const debit = (account: string) => event.lines.filter((l: any) => l.account === account).reduce((s: number, l: any) => s + l.debit, 0);
      return { gift: debit('GIFT_CARDS'), cash: debit('CASH:main') };
    });
    expect(sealed.gift).toBe(5000);
    expect(sealed.gift + sealed.cash).toBe(engine.total);
  });
}

test('an exchange records a return and a sale together', async ({ page }) => {
  await tillOfSampleShop(page, 'harness/shop.html');
  await scan(page, CHOCOLATE);
  await scan(page, CHOCOLATE);
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt-heading')).toContainText('#11');
  // The ledger's list is where an exchange starts.
  await page.click('[data-a=modeFlip]');
  await open(page, 'ledger');
  await page.locator('[data-testid=ledger-row][data-seq="11"] [data-a=exStart]').click();
  await expect(page.getByTestId('exchange')).toContainText('#11');
  await page.fill('#ex-ret-0', '3');
  await expect(page.getByTestId('exchange')).toContainText('الكمية أكبر من اللي فاضل في الفاتورة');
  await page.fill('#ex-ret-0', '1');
  await page.selectOption('#ex-sku', 'p2');
  await page.click('[data-a=exAdd]');
  // 15.00 back and 8.00 out, both with 14 % tax: 7.98 goes back.
  await expect(page.getByTestId('exchange-diff')).toContainText('ترجّع للعميل');
  await expect(page.getByTestId('exchange-diff')).toContainText('7.98');
  await page.click('[data-a=exSave]');
  await expect(page.locator('#toast')).toHaveText('الاستبدال اتسجّل');
  await expect(page.getByTestId('ledger-row').first()).toHaveAttribute('data-type', 'saleReturn');
  const types = await page.evaluate(() => {
    const app = (window as any).qvApp;
    return [12, 13].map((seq) => {
      const e = app.core.call('eventAt', { seq }).value;
      return `${e.type}:${e.meta.exchangeFor ? 'for' : ''}${e.meta.exchangeOf ? 'of' : ''}`;
    });
  });
  expect(types).toEqual(['sale:', 'saleReturn:for']);
});

test('an open sale survives a killed browser and is recorded once', async () => {
  test.slow();
  const profile = await mkdtemp(path.join(tmpdir(), 'qorvana-till-'));
  try {
    // The shop was set up on an earlier day, and the browser closed then.
    const first = await launch(profile);
    const setUp = first.pages()[0] ?? (await first.newPage());
    await setUp.goto(`${SECURE}/index.html`);
    await enterAsNewOwner(setUp);
    await loadSampleShop(setUp);
    await first.close();

    const context = await launch(profile);
    const pid = await browserPid(profile);
    const page = context.pages()[0] ?? (await context.newPage());
    await page.goto(`${SECURE}/index.html`);
    await signIn(page);
    await open(page, 'sell');
    await scan(page, CHOCOLATE);
    await scan(page, WATER);
    await expect(lines(page)).toHaveCount(2);
    await killBrowser(context, pid, profile);

    const again = await launch(profile);
    const back = again.pages()[0] ?? (await again.newPage());
    await back.goto(`${SECURE}/index.html`);
    await signIn(back);
    await expect(toast(back)).toHaveText('رجّعنا الفاتورة اللي كانت مفتوحة قبل ما الجهاز يقفل');
    await open(back, 'sell');
    await expect(lines(back)).toHaveCount(2);
    await back.click('[data-testid=pay-exact]');
    await expect(back.getByTestId('receipt-heading')).toContainText('#11');
    // The same sale pressed again from the restored record finds it sealed.
    expect((await storage(back)).count).toBe('11');
    expect((await powerLog(back))[0]).toMatchObject({ what: 'restored' });
    await again.close();
  } finally {
    await rm(profile, { recursive: true, force: true });
  }
});

test('a cashier needs the manager beyond the discount limit and for a return, which is recorded as the manager', async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'setup');
  const cashier = await addStaff(page, 'منى', 'cashier');
  const manager = await addStaff(page, 'سارة', 'manager');
  await page.click('.side [data-a=signOut]');
  await page.fill('#scode', cashier);
  await page.click('[data-a=loginStaff]');
  await open(page, 'sell');

  await scan(page, CHOCOLATE);
  // The limit is 5 %: one point a press, then the manager for every step beyond.
  for (let i = 0; i < 5; i++) await page.click('[data-a=disc]');
  await expect(lines(page)).toContainText('-5%');
  await page.click('[data-a=disc]');
  await expect(page.getByTestId('manager-call')).toContainText('خصم أكبر من 5% على «شوكولاتة بالبندق»');
  await page.fill('#mg-pass', cashier);
  await page.click('[data-a=gateOk]');
  await expect(toast(page)).toHaveText(/مش لمدير/);
  await page.fill('#mg-pass', manager);
  await page.click('[data-a=gateOk]');
  await expect(page.getByTestId('manager-call')).toHaveCount(0);
  await expect(lines(page)).toContainText('-10%');
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt-heading')).toContainText('#13');

  await open(page, 'sell');
  page.once('dialog', (d) => d.accept('13'));
  await page.click('[data-a=tillReturn]');
  await expect(page.getByTestId('manager-call')).toContainText('مرتجع فاتورة #13 كلها');
  await page.fill('#mg-pass', manager);
  await page.click('[data-a=gateOk]');
  await expect(toast(page)).toHaveText('المرتجع اتسجّل والبضاعة رجعت');
  const by = await page.evaluate(() => {
    const app = (window as any).qvApp;
    const staff = app.core.call('staffList', {}).value as { id: string; name: string }[];
    const name = (id: string) => staff.find((s) => s.id === id)?.name;
    return [13, 14].map((seq) => name(app.core.call('eventAt', { seq }).value.by));
  });
  expect(by).toEqual(['منى', 'سارة']);
  await expect(page.locator('.pill.user')).toContainText('منى');
});
