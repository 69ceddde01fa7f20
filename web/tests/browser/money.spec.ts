// The drawer's day on the real store: a shift opened and closed with a blind
// count, an expense, a cash sale, the difference shown by role, and the
// expense undone from the ledger by a new line.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { OWNER, addStaff, enterAsNewOwner, loadSampleShop, open, signIn } from './steps.ts';

const WATER = '6221000000027';
const toast = (page: Page) => page.locator('#toast');

type QvWindow = { qvApp: { core: { call(name: string, args: object): { ok: boolean; value: unknown } } } };
const balance = (page: Page, account: string): Promise<unknown> =>
  page.evaluate((a) => (window as unknown as QvWindow).qvApp.core.call('balance', { account: a }).value, account);

async function countAndPress(page: Page, counted: string, act: 'openShift' | 'closeShift'): Promise<void> {
  await page.fill('#sh-count', counted);
  await page.click(`[data-a=${act}]`);
}

async function signOut(page: Page): Promise<void> {
  await page.locator('[data-a=signOut]:visible').first().click();
  await expect(page.getByTestId('owner-sign-in')).toBeVisible();
}

// The events in the automatic backup folder's file of the day.
const eventsInFolder = (page: Page): Promise<number> =>
  page.evaluate(async () => {
    const dir = await (await navigator.storage.getDirectory()).getDirectoryHandle('backups');
    for await (const name of (dir as unknown as { keys(): AsyncIterable<string> }).keys()) {
      const text = await (await (await dir.getFileHandle(name)).getFile()).text();
      return JSON.parse(text.slice(5)).events.length as number;
    }
    return 0;
  });

test('a day of the drawer, the difference by role, and an expense undone from the ledger', async ({ page }) => {
  // The folder picker hands over a folder of the private file system.
  await page.addInitScript(() => {
    (window as unknown as { showDirectoryPicker(): Promise<unknown> }).showDirectoryPicker = async () =>
      (await navigator.storage.getDirectory()).getDirectoryHandle('backups', { create: true });
  });
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'setup');
  await page.click('[data-a=bkFolder]');
  await expect(toast(page)).toContainText('تمام');
  const backedUp = await eventsInFolder(page);
  await open(page, 'money');
  const shift = page.getByTestId('shift-state');
  await expect(shift).toHaveText('مقفولة');

  // The count is required; the sample shop's drawer holds exactly 500.00.
  await page.click('[data-a=openShift]');
  await expect(toast(page)).toHaveText('اكتب المبلغ اللي عدّيته');
  await countAndPress(page, '500', 'openShift');
  await expect(toast(page)).toHaveText('الدرج مظبوط بالقرش');
  await expect(shift).toHaveText('مفتوحة');

  await page.selectOption('#xp-cat', 'rent');
  for (const typed of ['', 'abc', '0']) {
    await page.fill('#xp-amt', typed);
    await page.click('[data-a=expense]');
    await expect(toast(page)).toHaveText('اكتب المبلغ');
  }
  await page.fill('#xp-amt', '100');
  await page.click('[data-a=expense]');
  await expect(toast(page)).toHaveText('المصروف اتسجّل');
  await expect(page.locator('#xp-amt')).toHaveValue('');

  // A cash sale of 8.00 with 14 % tax: the drawer expects 409.12.
  await open(page, 'sell');
  await page.fill('#scan', WATER);
  await page.press('#scan', 'Enter');
  await page.click('[data-testid=pay-exact]');
  await expect(page.getByTestId('receipt')).toContainText('9.12');

  // Counted 380.00 blind: the owner is told the shortage and taken to today's page.
  await open(page, 'money');
  await countAndPress(page, '380', 'closeShift');
  await expect(toast(page)).toHaveText('فرق -29.12 اتسجّل في حساب ظاهر');
  await expect(toast(page)).toHaveClass(/err/);
  await expect(page.locator('.side [data-go=today]')).toHaveAttribute('aria-current', 'page');
  expect(await balance(page, 'CASH:main')).toBe(38000);
  expect(await balance(page, 'CASH_OVER_SHORT')).toBe(2912);
  // Closing the shift backs up at once, though far fewer than the usual 25 events came since.
  const count = await page.evaluate(() => (window as unknown as { qvApp: { model: { ledger: { count: number } } } }).qvApp.model.ledger.count);
  expect(count - backedUp).toBeLessThan(25);
  await expect.poll(() => eventsInFolder(page)).toBe(count);

  // A cashier counting the next shift is told only that it was recorded.
  await signOut(page);
  await page.fill('#ouser', OWNER.user);
  await page.fill('#opass', OWNER.password);
  await page.click('[data-a=loginCashier]');
  await expect(page.locator('.frame')).toBeVisible();
  await open(page, 'money');
  await expect(page.getByTestId('drawings')).toHaveCount(0);
  await countAndPress(page, '390', 'openShift');
  await expect(toast(page)).toHaveText('الوردية اتسجّلت');
  await expect(shift).toHaveText('مفتوحة');

  // The owner undoes the expense from the ledger: a new line, balances back.
  await signOut(page);
  await signIn(page);
  await page.click('[data-a=modeFlip]');
  await open(page, 'ledger');
  const expense = page.locator('[data-testid=ledger-row][data-type=expense]');
  await expect(page.getByTestId('ledger-row').first()).toHaveAttribute('data-type', 'openShift');
  await expense.locator('[data-a=undo]').click();
  await expect(toast(page)).toHaveText('اتعمل تراجع بسطر جديد');
  await expect(expense).toContainText('اتلغى');
  await expect(page.getByTestId('ledger-row').first()).toHaveAttribute('data-type', 'reverse');
  expect(await balance(page, 'EXP:rent')).toBe(0);
  expect(await balance(page, 'CASH:main')).toBe(49000);

  // Anyone may pin a note; it shows on the operation's seal.
  const sale = page.locator('[data-testid=ledger-row][data-type=sale]');
  page.once('dialog', (d) => d.accept('دفع بالظبط'));
  await sale.locator('[data-a=noteAdd]').click();
  await expect(toast(page)).toHaveText('الملاحظة اتسجّلت');
  await expect(sale.getByTestId('notes')).toHaveAttribute('title', 'دفع بالظبط');

  // The sale comes back whole from its row, once; the exchange page is one press away.
  await sale.locator('[data-a=returnAll]').click();
  await expect(toast(page)).toHaveText('المرتجع اتسجّل والبضاعة رجعت');
  await sale.locator('[data-a=returnAll]').click();
  await expect(toast(page)).toHaveText('اترجّعت قبل كده');
  await sale.locator('[data-a=exStart]').click();
  await expect(page.getByTestId('exchange')).toContainText('#');
});

test('a long ledger opens a slice at a time, newest first', async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  // 150 customers on top of the sample shop's ten events.
  await page.evaluate(() => {
    const app = (window as unknown as { qvApp: { submitAll(c: object[]): Promise<unknown> } }).qvApp;
    return app.submitAll(Array.from({ length: 150 }, (_, i) => ({ type: 'customerUpsert', customer: { id: `c${i}` } })));
  });
  // Every core call the page makes from here on, by name.
  await page.evaluate(() => {
    const w = window as unknown as { qvApp: { core: { call(n: string, a?: object): unknown } }; calls: string[] };
    const core = w.qvApp.core;
    const call = core.call.bind(core);
    w.calls = [];
    core.call = (n, a) => (w.calls.push(n), call(n, a));
  });
  await page.click('[data-a=modeFlip]');
  await open(page, 'ledger');
  const rows = page.getByTestId('ledger-row');
  await expect(rows).toHaveCount(60);
  await expect(rows.first()).toHaveAttribute('data-seq', '160');
  await expect(rows.last()).toHaveAttribute('data-seq', '101');
  const calls = await page.evaluate(() => (window as unknown as { calls: string[] }).calls);
  // The slice is one call, not one (or three) per row.
  expect(calls).not.toContain('events');
  expect(calls).not.toContain('eventAt');
  expect(calls.filter((n) => n === 'ledgerRows').length).toBe(1);

  await page.click('[data-a=ledgerSlice]:has-text("أقدم")');
  await expect(rows.first()).toHaveAttribute('data-seq', '100');
  await page.click('[data-a=ledgerSlice]:has-text("أقدم")');
  await expect(rows).toHaveCount(40);
  await expect(rows.last()).toHaveAttribute('data-seq', '1');
  await expect(page.locator('[data-a=ledgerSlice]:has-text("أقدم")')).toHaveCount(0);
  await page.click('[data-a=ledgerSlice]:has-text("أحدث")');
  await expect(rows.first()).toHaveAttribute('data-seq', '100');

  // A quote still valid becomes the till's invoice from its row.
  await page.evaluate(() =>
    (window as unknown as { qvApp: { submit(c: object): Promise<unknown> } }).qvApp.submit({
      type: 'quote', taxRateBp: 1400, validUntil: '2999-12-31', lines: [{ sku: 'p2', qty: 3000, unitPrice: 800, discount: 0 }],
    }),
  );
  await open(page, 'ledger');
  await expect(rows.first()).toHaveAttribute('data-type', 'quote');
  await rows.first().locator('[data-a=quoteToSale]').click();
  await expect(toast(page)).toHaveText('العرض بقى فاتورة بنفس الأسعار اللي اتوعد بيها');
  await expect(page.getByTestId('line')).toHaveCount(1);

  // The accountant reads the ledger and may pin a note, but undoes nothing.
  await open(page, 'setup');
  const code = await addStaff(page, 'سمير', 'accountant');
  await page.click('.side [data-a=signOut]');
  await page.fill('#scode', code);
  await page.click('[data-a=loginStaff]');
  await open(page, 'ledger');
  await expect(rows).toHaveCount(60);
  await expect(page.locator('[data-a=undo],[data-a=returnAll],[data-a=exStart],[data-a=undoBuy],[data-a=quoteToSale]')).toHaveCount(0);
  page.once('dialog', (d) => d.accept('راجعت'));
  await rows.first().locator('[data-a=noteAdd]').click();
  await expect(toast(page)).toHaveText('الملاحظة اتسجّلت');
});

test("the owner's money cards, and a cashier's large expense waiting for the owner", async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await page.evaluate(() =>
    (window as unknown as { qvApp: { submit(c: object): Promise<unknown> } }).qvApp.submit({
      type: 'sale', loc: 'shop', taxRateBp: 1400, customerId: 'علي', lines: [{ sku: 'p1', qty: 2000, unitPrice: 1500 }], payments: [],
    }),
  );
  await open(page, 'setup');
  await page.fill('#s-approve', '50');
  await page.click('[data-a=approveSave]');

  await open(page, 'money');
  const collect = page.getByTestId('collect');
  await expect(collect.locator('#col-cust option')).toHaveText(['علي - 34.20']);
  await page.fill('#col-amt', '50');
  await page.click('[data-a=receipt]');
  await expect(toast(page)).toHaveText('المبلغ أكبر من المديونية');
  await page.fill('#col-amt', '34.20');
  await page.click('[data-a=receipt]');
  await expect(toast(page)).toHaveText('اتحصّل');
  await expect(collect).toContainText('مفيش عملاء مديونين');

  await page.fill('#dr-amt', '30');
  await page.fill('#dr-note', 'مصاريف البيت');
  await page.click('[data-a=drawGo]');
  await expect(toast(page)).toHaveText('اتسجّلت');
  await expect(page.getByTestId('drawings')).toContainText('30.00');

  await page.fill('#dep-amt', '100');
  await page.click('[data-a=deposit]');
  await expect(toast(page)).toHaveText('اتحوّل للبنك');
  expect(await balance(page, 'BANK')).toBe(510000);

  await page.click('[data-a=markWs]');
  await expect(toast(page)).toHaveText('اكتب اسم العميل');
  await page.fill('#ws-name', 'علي');
  await page.click('[data-a=markWs]');
  await expect(toast(page)).toHaveText('اتسجّل عميل جملة');
  await expect(page.getByTestId('wholesale')).toContainText('علي');

  // Above the limit a cashier only asks; the owner approves or declines.
  await signOut(page);
  await page.fill('#ouser', OWNER.user);
  await page.fill('#opass', OWNER.password);
  await page.click('[data-a=loginCashier]');
  await expect(page.locator('.frame')).toBeVisible();
  await open(page, 'money');
  await page.selectOption('#xp-cat', 'power');
  for (const amount of ['80', '60']) {
    await page.fill('#xp-amt', amount);
    await page.click('[data-a=expense]');
    await expect(toast(page)).toHaveText('المصروف أكبر من الحد — اتبعت للمالك يوافق');
  }
  await page.fill('#xp-amt', '20');
  await page.click('[data-a=expense]');
  await expect(toast(page)).toHaveText('المصروف اتسجّل');
  await expect(page.getByTestId('approvals-waiting')).toHaveCount(0);
  expect(await balance(page, 'EXP:power')).toBe(2000);

  await signOut(page);
  await signIn(page);
  await open(page, 'money');
  const waiting = page.getByTestId('approvals-waiting');
  await expect(waiting.locator('.trow')).toHaveCount(2);
  await expect(waiting).toContainText('كاشير');
  await waiting.locator('[data-a=approveGo]').first().click();
  await expect(toast(page)).toHaveText('اتوافق واتسجّل');
  await waiting.locator('[data-a=approveNo]').click();
  await expect(toast(page)).toHaveText('اترفض');
  await expect(waiting).toHaveCount(0);
  expect(await balance(page, 'EXP:power')).toBe(10000);
});
