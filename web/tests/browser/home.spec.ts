// The owner's day on the real store: home's figures and alerts are the
// core's, a cashier sees only the doors and held sales, the day's summary
// goes to WhatsApp word for word, each number-one tool shows the core's
// answer, and the smart page answers, checks the month and closes it.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import type { DaySummary as Day } from '../../ui/screens/today/day.ts';
import { SECURE } from './chromium.ts';
import { addStaff, enterAsNewOwner, loadSampleShop, open, signIn, signInStaff } from './steps.ts';

type Call = (name: string, args: object) => { ok: boolean; value: unknown };
interface QvApp {
  core: { call: Call };
  submit(command: object): Promise<unknown>;
  submitAll(commands: object[]): Promise<unknown>;
  draw(): void;
  saveSettings(): void;
  kvSet(key: string, value: unknown): void;
  model: { settings: Record<string, unknown> };
}
type QvWindow = { qvApp: QvApp; opened?: string[]; realOpen?: typeof window.open };

const ask = <T>(page: Page, name: string, args: object): Promise<T> =>
  page.evaluate(([n, a]) => (window as unknown as QvWindow).qvApp.core.call(n as string, a as object).value, [name, args] as const) as Promise<T>;
const submit = (page: Page, command: object): Promise<unknown> =>
  page.evaluate((c) => (window as unknown as QvWindow).qvApp.submit(c), command);
const money = (page: Page, amount: number) => ask<string>(page, 'formatMoney', { amount });
const setting = (page: Page, key: string, value: unknown): Promise<void> =>
  page.evaluate(([k, v]) => {
    const app = (window as unknown as QvWindow).qvApp;
    app.model.settings[k as string] = v;
    app.saveSettings();
    app.draw();
  }, [key, value] as const);
// WhatsApp and the certificate open other windows; the links are kept instead.
const keepLinks = (page: Page): Promise<void> =>
  page.evaluate(() => {
    const w = window as unknown as QvWindow;
    w.opened = [];
    w.realOpen = window.open;
    window.open = ((url?: string | URL) => {
      w.opened!.push(String(url));
      return null;
    }) as typeof window.open;
  });
const opened = (page: Page): Promise<string[]> => page.evaluate(() => (window as unknown as QvWindow).opened ?? []);
const textOf = (link: string): string => new URL(link).searchParams.get('text') ?? '';

const pad = (n: number) => String(n).padStart(2, '0');
const dayOf = (d: Date) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
const daysAgo = (n: number) => {
  const d = new Date();
  return dayOf(new Date(d.getFullYear(), d.getMonth(), d.getDate() - n));
};


// The sample shop with a cash sale of a quick item today, a credit sale of
// 38 waters today (water reorders at 5), and a credit sale 45 days ago.
async function busyShop(page: Page): Promise<void> {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  const water = await ask<Record<string, unknown>>(page, 'product', { sku: 'p2' });
  await submit(page, { type: 'productUpsert', product: { ...water, reorderAt: 5000 } });
  // The gate dates a single command today; a list keeps the dates it is given.
  await page.evaluate((c) => (window as unknown as QvWindow).qvApp.submitAll([c]), { type: 'sale', date: daysAgo(45), loc: 'shop', taxRateBp: 0, customerId: 'سعيد', lines: [{ sku: 'p1', qty: 2000, unitPrice: 1500 }], payments: [] });
  await submit(page, { type: 'sale', loc: 'shop', taxRateBp: 0, customerId: 'علي', lines: [{ sku: 'p2', qty: 38000, unitPrice: 800 }], payments: [] });
  await submit(page, { type: 'sale', loc: 'shop', taxRateBp: 0, lines: [{ sku: '*open*', name: 'كيس', qty: 1000, unitPrice: 2000 }], payments: [{ account: 'CASH:main', amount: 2000 }] });
}

test("the owner's home, today's summary and the number-one tools show the core's answers", async ({ page }) => {
  await busyShop(page);
  const today = dayOf(new Date());
  const day = await ask<Day>(page, 'daySummary', { day: today, loc: 'shop', drawer: 'CASH:main', openCostRateBp: 8000 });
  expect(day).toMatchObject({ sales: 32400, estimated: true, openSales: 2000, low: [{ sku: 'p2', qty: 2000 }] });

  await open(page, 'home');
  const figure = (id: string) => page.locator(`[data-testid=home-figure][data-id=${id}]`);
  await expect(figure('sales').locator('.value')).toHaveText(await money(page, day.sales));
  await expect(figure('profit').locator('.label')).toHaveText('الربح (تقديري)');
  await expect(figure('profit').locator('.value')).toHaveText(await money(page, day.profit));
  await expect(figure('drawer').locator('.value')).toHaveText(await money(page, day.drawer));
  const owed = await ask<{ toUs: number; weOwe: number }>(page, 'owedTotals', {});
  expect(owed).toEqual({ toUs: 30400 + 3000, weOwe: 0 });
  await expect(figure('owedToUs').locator('.value')).toHaveText(await money(page, owed.toUs));
  await expect(figure('weOwe').locator('.value')).toHaveText(await money(page, owed.weOwe));
  const alerts = page.getByTestId('alert');
  await expect(alerts).toHaveCount(1 + day.late.length);
  await expect(alerts.first()).toContainText('«مياه معدنية 1.5 لتر» قرب يخلص — فاضل 2');
  await expect(alerts.first().locator('[data-go=buy]')).toHaveText('اطلب');

  // Today's summary, and the message it sends, line by line.
  await setting(page, 'ownerPhone', '01001234567');
  await open(page, 'today');
  await expect(page.locator('[data-testid=sum-row][data-id=sales] b')).toHaveText(await money(page, day.sales));
  await expect(page.getByTestId('estimate-note')).toHaveText(`فيه أصناف سريعة اتباعت بـ ${await money(page, 2000)} وتكلفتها مش معروفة — اتحسبت 20% ربح تقديري (تتغيّر من الإعدادات)`);
  await expect(page.getByTestId('books-state')).toHaveText('✓ الدفاتر متطابقة');
  await keepLinks(page);
  await page.click('[data-a=summarySend]');
  const [summary] = await opened(page);
  expect(summary.startsWith('https://wa.me/201001234567?text=')).toBe(true);
  const symbol = (await ask<{ code: string; arSymbol: string }[]>(page, 'currencies', {})).find((c) => c.code === 'EGP')!.arSymbol;
  // Quick items have no product to rank among the best sellers.
  expect(textOf(summary)).toBe([
    `Qorvana · ${today}`,
    `بعت ${await money(page, day.sales)} ${symbol}`,
    `كسبت حوالي ${await money(page, day.profit)} ${symbol} (الربح تقديري: فيه أصناف سريعة)`,
    `الدرج فيه ${await money(page, day.drawer)} ${symbol}`,
    `الأكتر بيعاً: مياه معدنية 1.5 لتر (38) · قرب يخلص: مياه معدنية 1.5 لتر · متأخرين في الدفع: سعيد ${await money(page, 3000)}`,
    '✓ الدفاتر متطابقة',
  ].join('\n'));

  // Last month: 3000.00 of rent and sales at a 20% margin make today's target.
  const mid = new Date(new Date().getFullYear(), new Date().getMonth() - 1, 15);
  await page.evaluate((cs) => (window as unknown as QvWindow).qvApp.submitAll(cs), [
    { type: 'expense', date: dayOf(mid), category: 'rent', amount: 300000, from: 'BANK' },
    { type: 'sale', date: dayOf(mid), loc: 'shop', taxRateBp: 0, lines: [{ sku: 'p7', qty: 1000, unitPrice: 9500 }], payments: [{ account: 'CASH:main', amount: 9500 }] },
  ]);

  // The number-one tools.
  await open(page, 'edge');
  const target = page.getByTestId('target');
  const goal = await ask<{ costs: number; marginBp: number; need: number; left: number }>(page, 'breakEven', { today, sold: day.sales });
  expect(goal).toMatchObject({ costs: 300000, marginBp: 2000 });
  await expect(target.locator('[data-id=need] b')).toHaveText(await money(page, goal.need));
  await expect(target.locator('[data-id=sold] b')).toHaveText(await money(page, day.sales));
  await expect(target.locator('[data-id=left] b')).toHaveText(await money(page, goal.left));
  await expect(target).toContainText(`من مصاريف الشهر اللي فات ${await money(page, 300000)} ونسبة ربحك 20.0%`);
  await expect(page.locator('[data-testid=late-payer]')).toHaveCount(1);
  await expect(page.locator('[data-testid=late-payer][data-id=سعيد]')).toContainText('31 لـ 60 يوم');
  await page.click('[data-a=remindLate][data-id=سعيد]');
  const reminder = (await opened(page)).at(-1)!;
  expect(reminder.startsWith('https://wa.me/?text=')).toBe(true);
  expect(textOf(reminder)).toBe(`أهلاً سعيد 🌷 ده تذكير بسيط من المحل: الحساب عليه ${await money(page, 3000)} ${symbol}. لو تحب تسدّد كله أو جزء منه إحنا في الخدمة، وشكراً على تعاملك معانا`);

  const yesterday = await ask<Day>(page, 'daySummary', { day: daysAgo(1), loc: 'shop', drawer: 'CASH:main', openCostRateBp: 8000 });
  await expect(page.getByTestId('morning-text')).toHaveText(
    [`☀️ Qorvana · صباح الخير`, `مبيعات امبارح ${await money(page, yesterday.sales)} · ربح ${await money(page, yesterday.profit)}`, 'قرّب يخلص: مياه معدنية 1.5 لتر', `ديون متأخرة: سعيد ${await money(page, 3000)}`].join('\n'),
  );
  await page.click('[data-testid=morning] input[type=checkbox]');
  await expect(page.getByTestId('morning')).toContainText('بيظهر كل صبح ✓');
  const morningTop = (await page.getByTestId('morning-text').textContent())!.split('\n').slice(0, 2).join(' · ');

  // Partners share the month's profit; a typed percent with hundredths is read exactly.
  const month = today.slice(0, 7);
  await page.click('[data-a=partnerAdd]');
  await expect(page.locator('#toast')).toHaveText('اكتب الاسم والنسبة');
  for (const [name, pct] of [['حسن', '60'], ['منى', '100.5'], ['منى', '12.35']]) {
    await page.fill('#partner-name', name);
    await page.fill('#partner-pct', pct);
    await page.click('[data-a=partnerAdd]');
  }
  await expect(page.getByTestId('partner')).toHaveCount(2);
  const split = await ask<{ profit: number; shares: { share: number }[] }>(page, 'profitSplit', { month, partners: [{ name: 'حسن', pct: '60' }, { name: 'منى', pct: '12.35' }] });
  await expect(page.locator('[data-testid=partners] [data-id=monthProfit] b')).toHaveText(await money(page, split.profit));
  await expect(page.locator('[data-testid=partner][data-name=حسن] b')).toHaveText(await money(page, split.shares[0].share));
  await expect(page.locator('[data-testid=partner][data-name=منى] b')).toHaveText(await money(page, split.shares[1].share));
  await expect(page.getByTestId('pct-sum')).toHaveText('مجموع النسب 72.35% ولازم يبقى 100%');

  // Zakat: the start of the year decides when it completes.
  await page.fill('#zakat-start', '2026-01-01');
  await page.fill('#zakat-gram', '4000');
  await page.click('[data-a=zakatSave]');
  await expect(page.locator('[data-testid=zakat-result] [data-id=year]')).toContainText('2026-12-21');
  const zakat = await ask<{ base: number; nisab: number; due: number | null }>(page, 'zakatOnTradeGoods', { today, start: '2026-01-01', goldGram: 400000 });
  expect(zakat.nisab).toBe(400000 * 85);
  await expect(page.locator('[data-testid=zakat-result] [data-id=base] b')).toHaveText(await money(page, zakat.base));
  await expect(page.locator('[data-testid=zakat-result] [data-id=nisab] b')).toHaveText(await money(page, zakat.nisab));
  await expect(page.locator('[data-testid=zakat-result] [data-id=due] b')).toHaveText(zakat.due === null ? 'مش واجبة' : await money(page, zakat.due));

  // The biggest changes are the month's net movements, largest first.
  const changes = await ask<{ code: string; change: number }[]>(page, 'biggestChanges', { month });
  expect(changes.length).toBeGreaterThan(0);
  const shown = await page.getByTestId('change').evaluateAll((rows) => rows.map((r) => ({ code: r.getAttribute('data-code'), change: Number(r.getAttribute('data-change')) })));
  expect(shown).toEqual(changes.map(({ code, change }) => ({ code, change })));
  await expect(page.getByTestId('cloud-off')).toHaveText('شغّل السحابة الأول من الإعدادات');

  // The certificate: its print is the seal of the figures up to the month's end.
  const popup = page.context().waitForEvent('page');
  // The real window this time.
  await page.evaluate(() => {
    window.open = (window as unknown as QvWindow).realOpen!;
  });
  await page.click('[data-a=guarantor]');
  const cert = await popup;
  const issued = await ask<{ upToEnd: number; seal: string; print: string; code: string }>(page, 'monthCertificate', { month, shop: '' });
  expect(issued.print).toMatch(/^[0-9a-f]{32}$/);
  await expect(cert.locator('tr[data-id=print] td')).toHaveText(issued.print);
  await expect(cert.locator('tr[data-id=upToEnd] td')).toHaveText(String(issued.upToEnd));
  await expect(cert.locator('tr[data-id=seal] td')).toHaveText(issued.seal);
  await expect(cert.locator('.qr svg')).toHaveAttribute('aria-label', issued.code);
  await cert.close();

  // With the switch on, the next start shows the morning's first lines once.
  await page.reload();
  await signIn(page);
  await expect(page.locator('#toast')).toHaveText(morningTop, { timeout: 10000 });
});

test('the smart page answers a question, checks and closes the month, and shows its certificate', async ({ page }) => {
  await busyShop(page);
  const today = dayOf(new Date());
  await page.click('[data-a=modeFlip]');
  await open(page, 'smart');
  await page.click('[data-a=askReady][data-q="بعت كام؟"]');
  const answer = await ask<{ ar: string }>(page, 'askBooks', { question: 'بعت كام؟', today, currency: 'EGP' });
  await expect(page.getByTestId('answer')).toHaveText(answer.ar);
  await page.fill('#ask-q', 'مين عليه فلوس؟');
  await page.click('[data-a=askBooks]');
  await expect(page.getByTestId('answer')).toHaveText((await ask<{ ar: string }>(page, 'askBooks', { question: 'مين عليه فلوس؟', today })).ar);

  const month = today.slice(0, 7);
  const checks = await ask<{ items: { ok: boolean }[] }>(page, 'monthCloseChecks', { month, cash: 'CASH:main' });
  await expect(page.getByTestId('check')).toHaveCount(checks.items.length);
  expect(await page.getByTestId('check').evaluateAll((li) => li.map((l) => l.getAttribute('data-ok')))).toEqual(checks.items.map((i) => String(i.ok)));
  const thisMonth = await ask<{ from: string; to: string }>(page, 'monthRange', { date: today, back: 0 });
  const cert = await ask<{ operations: number }>(page, 'booksCertificate', thisMonth);
  await expect(page.locator('[data-testid=smart-certificate] [data-id=operations] b')).toHaveText(String(cert.operations));
  await expect(page.getByTestId('cert-state')).toContainText('✓');

  await page.fill('#twin-up', '10');
  await page.click('[data-a=twinGo]');
  const twin = await ask<{ after: { profit: number } }>(page, 'financialTwin', { today, discountPct: 0, priceUpPct: 10, volumeChangePct: 0, extraMonthlyCost: 0 });
  await expect(page.locator('[data-testid=twin-result] [data-id=after] b')).toHaveText(await money(page, twin.after.profit));

  await page.fill('#goal-amount', '1000');
  await page.click('[data-a=goalGo]');
  const goal = await ask<{ needProfit: number }>(page, 'monthGoal', { today, goal: 100000 });
  await expect(page.locator('[data-testid=goal-result] [data-id=need] b')).toHaveText(await money(page, goal.needProfit));

  // A month closes once it has ended: this one is refused, last month closes.
  await page.click('[data-a=monthClose]');
  await expect(page.locator('#toast')).toHaveText('الشهر ده لسه ما خلصش');
  const range = await ask<{ from: string; to: string }>(page, 'monthRange', { date: today, back: 1 });
  const last = range.from.slice(0, 7);
  const lastChecks = await ask<{ ready: boolean }>(page, 'monthCloseChecks', { month: last, cash: 'CASH:main' });
  await page.fill('#close-month', last);
  let asked = '';
  page.once('dialog', (d) => {
    asked = d.message();
    void d.accept();
  });
  const bag = page.waitForEvent('download');
  await page.click('[data-a=monthClose]');
  expect((await bag).suggestedFilename()).toBe(`حقيبة_المحاسب_${range.from}_${range.to}.zip`);
  expect(asked).toBe(lastChecks.ready ? '' : 'فيه بنود لسه ما اتعملتش — تقفل برضه؟');
  await expect(page.locator('#toast')).toHaveText(`شهر ${last} اتقفل — مفيش حاجة تتسجّل فيه تاني`);
  expect(await ask<string>(page, 'lockedThrough', {})).toBe(range.to);
});

test("an accountant's home has the figures without the doors to order; a cashier's shows the doors and held sales; the tools keep money to the owner", async ({ page }) => {
  await busyShop(page);
  await open(page, 'setup');
  const code = await addStaff(page, 'منى', 'cashier');
  const accountant = await addStaff(page, 'كريم', 'accountant');
  await signInStaff(page, accountant);
  await expect(page.getByTestId('home-figures')).toBeVisible();
  await expect(page.locator('[data-testid=alert][data-kind=low]')).toHaveCount(1);
  await expect(page.locator('[data-testid=alert][data-kind=low] [data-go]')).toHaveCount(0);
  await expect(page.locator('.atile')).toHaveCount(0);

  await signInStaff(page, code);
  await expect(page.locator('.atile[data-go=sell]')).toBeVisible();
  await expect(page.getByTestId('home-figures')).toHaveCount(0);
  await expect(page.getByTestId('alerts')).toHaveCount(0);
  await expect(page.getByTestId('alert')).toHaveCount(0);

  await open(page, 'sell');
  await page.getByTestId('tile').filter({ hasText: 'بسكويت شاي' }).click();
  await page.click('[data-a=hold]');
  await open(page, 'home');
  await expect(page.getByTestId('alert')).toHaveCount(1);
  await expect(page.locator('[data-testid=alert][data-kind=held]')).toContainText('1 فاتورة معلّقة');
  await expect(page.getByTestId('alerts')).toHaveCount(0);

  await open(page, 'edge');
  await expect(page.getByTestId('guarantor')).toContainText('للمالك والمحاسب');
  for (const card of ['reminders', 'partners', 'zakat', 'changes', 'market']) await expect(page.getByTestId(card)).toHaveCount(0);
  await expect(page.getByTestId('morning')).toBeVisible();
});

test('a shop with many products running low: the home page and the summary name the first ones and count the rest', async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  const products = Array.from({ length: 61 }, (_, i) => ({ type: 'productUpsert', product: { sku: `low-${i}`, name: `صنف ${i}`, price: 1000, reorderAt: 1000, barcodes: [] } }));
  await page.evaluate((cs) => (window as unknown as QvWindow).qvApp.submitAll(cs), products);
  await open(page, 'sell');
  await open(page, 'home');
  const low = page.locator('[data-testid=alert][data-kind=low]');
  await expect(low).toHaveCount(50);
  await expect(page.getByTestId('alerts-more')).toHaveText('اعرض أكتر (11 تنبيه)');
  await page.click('[data-a=alertsMore]');
  await expect(low).toHaveCount(61);
  await expect(page.getByTestId('alerts-more')).toHaveCount(0);
  await open(page, 'today');
  await expect(page.locator('[data-testid=sum-row][data-id=low] bdi')).toHaveCount(50);
  await expect(page.getByTestId('more-names')).toHaveText('و11 كمان');
});
