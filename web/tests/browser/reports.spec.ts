// The owner's dashboard, the accountant's statements and the reviewer on the
// real store: every figure shown is the core's own, the week's bars read in
// the page's direction, the downloaded files are the core's files, and a
// ready fix is sealed through the gate by the owner alone.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { readFile } from 'node:fs/promises';
import { SECURE } from './chromium.ts';
import { addStaff, enterAsNewOwner, loadSampleShop, open } from './steps.ts';

type Call = (name: string, args: object) => { ok: boolean; value: unknown };
type QvWindow = { qvApp: { core: { call: Call }; submit(command: object): Promise<unknown>; draw(): void; model: { settings: Record<string, unknown> } } };
const ask = <T>(page: Page, name: string, args: object): Promise<T> =>
  page.evaluate(([n, a]) => (window as unknown as QvWindow).qvApp.core.call(n as string, a as object).value, [name, args] as const) as Promise<T>;
const submit = (page: Page, command: object): Promise<unknown> =>
  page.evaluate((c) => (window as unknown as QvWindow).qvApp.submit(c), command);
const setLang = (page: Page, lang: 'ar' | 'en'): Promise<void> =>
  page.evaluate((l) => {
    const app = (window as unknown as QvWindow).qvApp;
    app.model.settings.lang = l;
    app.draw();
  }, lang);
const toast = (page: Page) => page.locator('#toast');
const money = (page: Page, amount: number) => ask<string>(page, 'formatMoney', { amount });

interface Statement {
  sales: number;
  returns: number;
  grossProfit: number;
  totalExpenses: number;
  netProfit: number;
  shrinkage: number;
  cashOverShort: number;
}

const localDay = (d: Date) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;

// The sample shop with a credit sale today: 2 × 15.00 plus 14 % tax to علي.
async function shopWithASale(page: Page): Promise<void> {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await submit(page, { type: 'sale', loc: 'shop', taxRateBp: 1400, customerId: 'علي', lines: [{ sku: 'p1', qty: 2000, unitPrice: 1500 }], payments: [] });
}

async function bars(page: Page): Promise<{ day: string; x: number; value: number; today: boolean; height: number }[]> {
  return page.locator('[data-testid=week-chart] g.bar').evaluateAll((gs) =>
    gs.map((g) => ({
      day: g.getAttribute('data-day')!,
      x: Number(g.getAttribute('data-x')),
      value: Number(g.getAttribute('data-value')),
      today: g.classList.contains('today'),
      height: Number(g.querySelector('rect')!.getAttribute('height')),
    })),
  );
}

test("the owner's reports show the core's figures, and the accountant's files are the core's files", async ({ page }) => {
  await shopWithASale(page);
  const today = localDay(new Date());
  const first = `${today.slice(0, 8)}01`;
  await open(page, 'reports');

  // Each figure is the core's statement for today or the month to date.
  const day = await ask<Statement>(page, 'profitAndLoss', { from: today, to: today });
  const month = await ask<Statement>(page, 'profitAndLoss', { from: first, to: today });
  const stock = (await ask<{ value: number }[]>(page, 'stockList', {})).reduce((s, r) => s + r.value, 0);
  const expected: Record<string, number> = {
    salesToday: day.sales - day.returns,
    profitToday: day.netProfit,
    salesMonth: month.sales - month.returns,
    grossProfit: month.grossProfit,
    expenses: month.totalExpenses,
    netProfit: month.netProfit,
    drawer: await ask<number>(page, 'balance', { account: 'CASH:main' }),
    bank: await ask<number>(page, 'balance', { account: 'BANK' }),
    stock,
    vatDue: (await ask<{ due: number }>(page, 'vatReport', { from: first, to: today })).due,
    shrinkage: month.shrinkage,
    cashOverShort: month.cashOverShort,
  };
  expect(expected.salesToday).toBe(3000);
  const figures = page.getByTestId('figure');
  await expect(figures).toHaveCount(12);
  for (const [id, amount] of Object.entries(expected))
    await expect(figures.and(page.locator(`[data-id=${id}]`)).locator('.value')).toHaveText(await money(page, amount));

  // Seven days oldest first; in Arabic the oldest stands on the right.
  const arabic = await bars(page);
  const now = new Date();
  expect(arabic.map((b) => b.day)).toEqual([...Array(7)].map((_, i) => localDay(new Date(now.getFullYear(), now.getMonth(), now.getDate() - 6 + i))));
  expect(arabic.map((b) => b.x)).toEqual([636, 530, 424, 318, 212, 106, 0]);
  expect(arabic.map((b) => [b.today, b.value, b.height])).toEqual([...Array(6).fill([false, 0, 2]), [true, 3000, 110]]);
  const chart = page.getByTestId('week-chart');
  await expect(chart.locator('text.amount')).toHaveText([await money(page, 3000)]);
  await expect(chart.locator('text.weekday').last()).toHaveText(new Intl.DateTimeFormat('ar-EG', { weekday: 'short' }).format(new Date()));
  await setLang(page, 'en');
  expect((await bars(page)).map((b) => b.x)).toEqual([0, 106, 212, 318, 424, 530, 636]);
  await expect(chart.locator('text.weekday').last()).toHaveText(new Intl.DateTimeFormat('en-GB', { weekday: 'short' }).format(new Date()));
  await setLang(page, 'ar');

  // One shop and no cost centres: no branch table, no centres table.
  await expect(page.getByTestId('branches')).toHaveCount(0);
  await expect(page.getByTestId('centres')).toHaveCount(0);
  await expect(page.locator('[data-testid=owe-us] [data-party=علي]')).toContainText(await money(page, 3420));
  await expect(page.getByTestId('we-owe')).toContainText('—');
  const balances = await ask<{ account: string; debit: number }[]>(page, 'trialBalance', {});
  await expect(page.getByTestId('balance')).toHaveCount(balances.length);
  await expect(page.locator('[data-testid=balance][data-account=AR]')).toHaveAttribute('data-debit', '3420');

  await page.click('[data-a=audit]');
  await expect(page.getByTestId('audit-ok')).toHaveText('✓ كل الدفاتر متطابقة — 11 عملية');

  // An expense recorded under cost centre "B" adds a branch of expenses only.
  await submit(page, { type: 'expense', category: 'rent', amount: 5000, from: 'CASH:main', cc: 'B' });
  await open(page, 'home');
  await open(page, 'reports');
  const branches = page.getByTestId('branch-row');
  await expect(branches).toHaveCount(3);
  const comparison = await ask<{ rows: { loc: string }[] }>(page, 'branchComparison', { from: first, to: today });
  expect(await branches.evaluateAll((rows) => rows.map((r) => r.getAttribute('data-loc')))).toEqual([...comparison.rows.map((r) => r.loc), 'total']);
  await expect(branches.first().locator('td').first()).toHaveText('الرئيسي');
  const b = page.locator('[data-testid=branch-row][data-loc=B]');
  await expect(b.locator('td')).toHaveText(['B', '0', await money(page, 0), await money(page, 0), '0.0%', await money(page, 5000), await money(page, -5000), await money(page, 0)].map((t) => new RegExp(t.replace(/[.]/g, '\\.'))));
  await expect(b.locator('td.neg')).toHaveCount(1);
  await expect(page.locator('[data-testid=centre][data-cc=B] td.neg')).toContainText(await money(page, -5000));
  await expect(figures.and(page.locator('[data-id=expenses]')).locator('.value')).toHaveText(await money(page, 5000));

  // The accountant's statements, in accountant mode.
  await page.click('[data-a=modeFlip]');
  await open(page, 'books');
  await expect(page.getByTestId('tb-ok')).toBeVisible();
  await expect(page.locator('[data-testid=tb-row][data-code=AR]')).toHaveAttribute('data-closing', '3420');
  await page.locator('[data-testid=tb-row][data-code=AR]').click();
  await expect(page.getByTestId('gl-line')).toHaveCount(1);
  await expect(page.getByTestId('gl-closing')).toContainText(await money(page, 3420));

  const csvDownload = page.waitForEvent('download');
  await page.click('[data-a=booksExport]');
  const csv = await csvDownload;
  const range0 = await ask<{ to: string }>(page, 'monthRange', { date: today, back: 0 });
  const coreCsv = await ask<{ name: string; text: string }>(page, 'exportTable', { tab: 'gl', from: first, to: range0.to, language: 'ar', currency: 'EGP', pro: false, account: 'AR' });
  expect(csv.suggestedFilename()).toBe(coreCsv.name);
  expect(await readFile((await csv.path())!, 'utf8')).toBe(coreCsv.text);

  // The statement opens on the first credit customer; its file is the core's too.
  await page.click('[data-a=booksTab][data-tab=st]');
  await expect(page.locator('#bk-party')).toHaveValue('علي');
  await expect(page.getByTestId('st-line')).toHaveCount(1);
  const stDownload = page.waitForEvent('download');
  await page.click('[data-a=booksExport]');
  const st = await stDownload;
  const coreSt = await ask<{ name: string; text: string }>(page, 'exportTable', { tab: 'st', from: first, to: range0.to, language: 'ar', currency: 'EGP', side: 'customer', party: 'علي' });
  expect(st.suggestedFilename()).toBe(coreSt.name);
  expect(await readFile((await st.path())!, 'utf8')).toBe(coreSt.text);

  const bagDownload = page.waitForEvent('download');
  await page.click('[data-a=booksBag]');
  const bag = await bagDownload;
  const range = await ask<{ from: string; to: string }>(page, 'monthRange', { date: today, back: 0 });
  expect(bag.suggestedFilename()).toBe(`حقيبة_المحاسب_${range.from}_${range.to}.zip`);
  // A stored ZIP holds each file's bytes as they are: every file of the core's bag is in it.
  const zip = await readFile((await bag.path())!);
  expect(zip.subarray(0, 4).toString('hex')).toBe('504b0304');
  const files = await ask<{ name: string; text: string }[]>(page, 'accountantBag', { ...range, language: 'ar', currency: 'EGP' });
  expect(files).toHaveLength(5);
  for (const f of files) {
    expect(zip.includes(Buffer.from(f.name, 'utf8'))).toBe(true);
    expect(zip.includes(Buffer.from(f.text, 'utf8'))).toBe(true);
  }
});

test("the reviewer's ready fix is sealed by the owner; the accountant reads every report and applies nothing", async ({ page }) => {
  await shopWithASale(page);
  // Priced under its 9.00 cost: the fix is 9.00 × 1.25 rounded up to the next 0.50.
  await submit(page, { type: 'priceChange', sku: 'p1', price: 800 });
  await page.click('[data-a=modeFlip]');
  await open(page, 'smart');
  const findings = page.getByTestId('finding');
  const levels = await findings.evaluateAll((fs) => fs.map((f) => f.getAttribute('data-level')));
  expect(levels).toEqual([...levels].sort((a, b) => ['red', 'gold', 'info'].indexOf(a!) - ['red', 'gold', 'info'].indexOf(b!)));
  const underCost = findings.and(page.locator('[data-rule=price-under-cost]'));
  await expect(underCost).toHaveCount(1);
  await expect(underCost.locator('.level')).toHaveText('مهم');
  const fix = underCost.locator('[data-a=applyFix]');
  await expect(fix).toHaveText(`خلّي السعر ${await money(page, 1150)}`);
  const before = (await ask<unknown[]>(page, 'events', {})).length;
  let asked = '';
  page.once('dialog', (d) => {
    asked = d.message();
    void d.accept();
  });
  await fix.click();
  await expect(toast(page)).toHaveText('اتصلّح بسطر جديد في الدفتر');
  expect(asked).toBe(`خلّي السعر ${await money(page, 1150)}؟ هيتسجّل كسطر جديد مختوم`);
  const events = await ask<{ type: string; by?: string }[]>(page, 'events', {});
  expect(events).toHaveLength(before + 1);
  expect(events.at(-1)).toMatchObject({ type: 'priceChange', by: 'owner' });
  expect(await ask(page, 'product', { sku: 'p1' })).toMatchObject({ price: 1150 });
  await expect(underCost).toHaveCount(0);
  await expect(findings.and(page.locator('[data-rule=expired]'))).toHaveCount(1);

  // Another price under cost, then the accountant signs in.
  await submit(page, { type: 'priceChange', sku: 'p2', price: 400 });
  await open(page, 'setup');
  const code = await addStaff(page, 'سمير', 'accountant');
  await page.click('.side [data-a=signOut]');
  await page.fill('#scode', code);
  await page.click('[data-a=loginStaff]');
  for (const key of ['reports', 'books', 'smart']) await open(page, key);
  await expect(findings.and(page.locator('[data-rule=price-under-cost]'))).toHaveCount(1);
  await expect(page.locator('[data-a=applyFix]')).toHaveCount(0);
  await open(page, 'reports');
  await expect(page.getByTestId('figure')).toHaveCount(12);
  await open(page, 'books');
  await expect(page.getByTestId('tb-ok')).toBeVisible();
});
