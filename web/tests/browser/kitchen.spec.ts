// A café on the real store: recipes and an add-on made on the menu card,
// orders by table sent to the kitchen, moved along the board, merged, split
// and settled as cash (the recipe's ingredients leave stock); waste; and a
// delivery followed to the door with the driver's drawer. Then the two
// screens in both languages and looks, wide and on a phone.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { addStaff, enterAsNewOwner, open, signInStaff } from './steps.ts';

const SHOTS = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'build', 'web', 'shots');
mkdirSync(SHOTS, { recursive: true });

type Call = (name: string, args: object) => { ok: boolean; value: unknown };
type QvWindow = { qvApp: { core: { call: Call }; submit(command: object): Promise<unknown> } };
const ask = <T>(page: Page, name: string, args: object = {}): Promise<T> =>
  page.evaluate(([n, a]) => (window as unknown as QvWindow).qvApp.core.call(n as string, a as object).value, [name, args] as const) as Promise<T>;
const submit = (page: Page, command: object): Promise<unknown> =>
  page.evaluate((c) => (window as unknown as QvWindow).qvApp.submit(c), command);
const toast = (page: Page) => page.locator('#toast');
// Before a step whose message repeats the last one: its own must be awaited.
const quiet = (page: Page) => page.evaluate(() => void (document.getElementById('toast')!.textContent = ''));
const stock = async (page: Page, sku: string) => (await ask<{ qty: number }>(page, 'stockOf', { sku, loc: 'shop' })).qty;

interface Line { sku: string; qty: number; mods?: string[]; note?: string }
interface Ticket { id: string; table?: string; kind: string; status: string; lines: Line[]; saleOpId?: string }
const tickets = (page: Page) => ask<Ticket[]>(page, 'tickets');

// The answer given to the next question the page asks.
function answerNext(page: Page, answer: string | true, seen?: (message: string) => void): void {
  page.once('dialog', (d) => {
    seen?.(d.message());
    void (answer === true ? d.accept() : d.accept(answer));
  });
}

async function cafe(page: Page): Promise<void> {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page, 'cafe');
  for (const product of [
    { sku: 'beans', name: 'بن', price: 0 },
    { sku: 'milk', name: 'لبن', price: 0 },
    { sku: 'latte', name: 'لاتيه', price: 4000 },
    { sku: 'tea', name: 'شاي', price: 1500, category: 'منيو' },
    { sku: 'cake', name: 'كيكة', price: 3000, category: 'menu' },
  ])
    await submit(page, { type: 'productUpsert', product: { barcodes: [], ...product } });
  await submit(page, {
    type: 'opening',
    stock: [
      { sku: 'beans', loc: 'shop', qty: 5000, unitCost: 30000 },
      { sku: 'milk', loc: 'shop', qty: 10000, unitCost: 2000 },
      { sku: 'tea', loc: 'shop', qty: 20000, unitCost: 500 },
      { sku: 'cake', loc: 'shop', qty: 5000, unitCost: 1000 },
    ],
  });
}

test('a café: menu, orders by table, the board, merge, split, pay, waste and a delivery', async ({ page }) => {
  await cafe(page);
  await open(page, 'kitchen');
  const menu = page.getByTestId('menu-card');

  // The owner says how many tables the room has.
  await expect(page.getByTestId('table')).toHaveCount(12);
  await page.fill('#k-tables', '0');
  await page.click('[data-a=kTables]');
  await expect(toast(page)).toHaveText('عدد الطاولات من 1 لـ 200');
  await page.fill('#k-tables', '8');
  await page.click('[data-a=kTables]');
  await expect(toast(page)).toHaveText('اتحفظ');
  await expect(page.getByTestId('table')).toHaveCount(8);

  // The latte's recipe and its paid extra shot.
  await menu.locator('#mn-dish').selectOption('latte');
  await menu.locator('#mn-ing').selectOption('latte');
  await menu.locator('#mn-qty').fill('0.02');
  await page.click('[data-a=mnIng]');
  await expect(toast(page)).toHaveText('اختار طبق ومكوّن مختلف وكمية');
  for (const [sku, qty] of [['beans', '0.02'], ['milk', '0.2']]) {
    await menu.locator('#mn-ing').selectOption(sku);
    await menu.locator('#mn-qty').fill(qty);
    await quiet(page);
    await page.click('[data-a=mnIng]');
    await expect(toast(page)).toHaveText('الوصفة اتحدّثت');
  }
  await page.click('[data-a=mnMod]');
  await expect(toast(page)).toHaveText('اكتب اسم الإضافة');
  await menu.locator('#mn-mod').fill('شوت زيادة');
  await menu.locator('#mn-mod-price').fill('10');
  await page.click('[data-a=mnMod]');
  await expect(toast(page)).toHaveText('الإضافة اتسجّلت');
  const latteRow = menu.locator('[data-testid=menu-row][data-sku=latte]');
  await expect(latteRow.getByTestId('recipe')).toHaveText('0.02 بن + 0.2 لبن');
  await expect(latteRow.locator('.tag')).toHaveText('شوت زيادة 10.00');
  const shot = ((await ask<{ mods: { id: string }[] }>(page, 'product', { sku: 'latte' })).mods)[0].id;

  // The Arabic screen offers the recipe dish and the "منيو" category, not "menu".
  const items = page.getByTestId('menu-item');
  await expect(items).toHaveText(['لاتيه · 40.00', 'شاي · 15.00']);

  // Table 3: two lattes with the shot and a note, and a tea.
  await page.click('[data-a=kTable][data-table="3"]');
  await expect(page.locator('#k-table')).toHaveValue('3');
  await items.filter({ hasText: 'لاتيه' }).click();
  await page.locator(`input[name=k-mod][value="${shot}"]`).check();
  await page.fill('#k-qty', '2');
  await page.fill('#k-note', 'سخن');
  await page.click('[data-a=kAdd]');
  await items.filter({ hasText: 'شاي' }).click();
  await page.click('[data-a=kAdd]');
  const lines = page.getByTestId('order-line');
  await expect(lines).toHaveCount(2);
  await expect(lines.first()).toContainText('2 × لاتيه');
  await expect(lines.first().locator('.tag')).toHaveText('شوت زيادة');
  await page.click('[data-a=kSend]');
  await expect(toast(page)).toHaveText('وصل المطبخ');
  await expect(lines).toHaveCount(0);
  await expect(page.locator('#k-table')).toHaveValue('');
  await expect(page.locator('[data-a=kTable][data-table="3"]')).toHaveText('طاولة 3 ●');

  // Table 5: one tea.
  await page.click('[data-a=kTable][data-table="5"]');
  await items.filter({ hasText: 'شاي' }).click();
  await page.click('[data-a=kAdd]');
  await quiet(page);
  await page.click('[data-a=kSend]');
  await expect(toast(page)).toHaveText('وصل المطبخ');

  // Dine in with no table is refused and the order is kept; as take-away it goes.
  await items.filter({ hasText: 'شاي' }).click();
  await page.click('[data-a=kAdd]');
  await page.click('[data-a=kSend]');
  await expect(toast(page)).toHaveText('اختار رقم الطاولة');
  await expect(lines).toHaveCount(1);
  await page.locator('#k-kind').selectOption('take');
  await quiet(page);
  await page.click('[data-a=kSend]');
  await expect(toast(page)).toHaveText('وصل المطبخ');

  const board = page.getByTestId('kitchen-board');
  await expect(board.getByTestId('open-count')).toHaveText('3');
  const column = (status: string) => board.locator(`[data-testid=column][data-status=${status}]`);
  const t3 = (await tickets(page)).find((t) => t.table === '3')!;
  expect(t3.lines).toEqual([{ sku: 'latte', qty: 2000, mods: [shot], note: 'سخن' }, { sku: 'tea', qty: 1000 }]);
  const card3 = board.locator(`[data-testid=ticket][data-id="${t3.id}"]`);
  await expect(card3.locator('mark.note')).toHaveText('سخن');
  await expect(card3.locator('[data-a=kPay]')).toHaveText('ادفع 115.00');
  await card3.locator('[data-a=kStep]').click();
  await expect(column('cooking').locator(`[data-testid=ticket][data-id="${t3.id}"]`)).toBeVisible();
  await card3.locator('[data-a=kStep]').click();
  await expect(column('ready').locator(`[data-testid=ticket][data-id="${t3.id}"]`)).toBeVisible();
  await expect(card3.locator('[data-a=kStep]')).toHaveText('اتقدّم');

  // A take-away of one tea: no split, no move or merge.
  const takeAway = board.locator('[data-testid=ticket][data-table=""]');
  await expect(takeAway).toContainText('تيك أواي');
  await expect(takeAway.locator('[data-a=kSplit], [data-a=kMove], [data-a=kMerge]')).toHaveCount(0);

  // Table 5's tea joins table 3's bill, and table 5 is free again.
  const t5 = (await tickets(page)).find((t) => t.table === '5')!;
  answerNext(page, '3');
  await board.locator(`[data-testid=ticket][data-id="${t5.id}"] [data-a=kMerge]`).click();
  await expect(toast(page)).toHaveText('اتدمجوا');
  await expect(page.locator('[data-a=kTable][data-table="5"]')).toHaveText('طاولة 5');
  await expect(card3.getByTestId('ticket-line')).toHaveCount(3);

  // One tea and half a latte are paid apart.
  let question = '';
  answerNext(page, '2x1, 1x0.5', (m) => (question = m));
  await card3.locator('[data-a=kSplit]').click();
  await expect(toast(page)).toHaveText('الحساب اتقسم — كل جزء يتدفع لوحده');
  expect(question).toBe('اكتب رقم الصنف والعدد اللي هيتدفع لوحده، زي «1×2» أو «1×1، 3×1»\n1) 2 × لاتيه\n2) 1 × شاي\n3) 1 × شاي');
  const afterSplit = await tickets(page);
  expect(afterSplit.find((t) => t.id === t3.id)!.lines).toEqual([{ sku: 'latte', qty: 1500, mods: [shot], note: 'سخن' }, { sku: 'tea', qty: 1000 }]);
  const apart = afterSplit.find((t) => t.table === '3' && t.id !== t3.id)!;
  expect(apart.status).toBe('ready');
  expect(apart.lines).toEqual([{ sku: 'tea', qty: 1000 }, { sku: 'latte', qty: 500, mods: [shot], note: 'سخن' }]);
  answerNext(page, 'abc');
  await card3.locator('[data-a=kSplit]').click();
  await expect(toast(page)).toHaveText('مش مفهوم — اكتب زي «1×2»');

  // Paid in cash at the engine's total (14% tax on 90.00); the recipe leaves stock.
  const before = { beans: await stock(page, 'beans'), milk: await stock(page, 'milk'), cash: await ask<number>(page, 'balance', { account: 'CASH:main' }) };
  await expect(card3.locator('[data-a=kPay]')).toHaveText('ادفع 90.00');
  await card3.locator('[data-a=kPay]').click();
  await expect(toast(page)).toHaveText('اتدفع');
  await expect(card3).toHaveCount(0);
  expect(await stock(page, 'beans')).toBe(before.beans - 30);
  expect(await stock(page, 'milk')).toBe(before.milk - 300);
  expect(await ask<number>(page, 'balance', { account: 'CASH:main' })).toBe(before.cash + 10260);
  expect((await tickets(page)).find((t) => t.id === t3.id)!.saleOpId).toBeTruthy();

  // An order cannot go back from ready to new.
  await submit(page, { type: 'ticketStatus', ticketId: apart.id, status: 'new' });
  await expect(toast(page)).toHaveText('الطلب ما يرجعش لورا');

  // Served but not paid: it keeps a column, its pay button and its table; then it moves to table 7.
  const apartCard = board.locator(`[data-testid=ticket][data-id="${apart.id}"]`);
  await apartCard.locator('[data-a=kStep]').click();
  await expect(column('served').locator(`[data-testid=ticket][data-id="${apart.id}"]`)).toBeVisible();
  await expect(apartCard.locator('[data-a=kStep]')).toHaveCount(0);
  await expect(apartCard.locator('[data-a=kPay]')).toHaveText('ادفع 40.00');
  answerNext(page, '٧');
  await apartCard.locator('[data-a=kMove]').click();
  await expect(toast(page)).toHaveText('اتنقل');
  await expect(apartCard).toContainText('طاولة 7');
  await expect(page.locator('[data-a=kTable][data-table="7"]')).toHaveText('طاولة 7 ●');
  await expect(page.locator('[data-a=kTable][data-table="3"]')).toHaveText('طاولة 3');

  // The take-away is cancelled after the question.
  let cancelAsked = '';
  answerNext(page, true, (m) => (cancelAsked = m));
  await takeAway.locator('[data-a=kCancel]').click();
  await expect(board.getByTestId('open-count')).toHaveText('1');
  expect(cancelAsked).toBe('إلغاء الطلب؟');

  // Waste needs a reason, then counts at cost: 0.1 of beans at 300.00.
  const waste = page.getByTestId('waste-card');
  await waste.locator('#w-sku').selectOption('beans');
  await waste.locator('#w-qty').fill('0.1');
  await page.click('[data-a=wasteGo]');
  await expect(toast(page)).toHaveText('اكتب سبب الهالك');
  await waste.locator('#w-reason').fill('وقع');
  await page.click('[data-a=wasteGo]');
  await expect(toast(page)).toHaveText('الهالك اتسجّل');
  await expect(waste.getByTestId('waste-total')).toContainText('30.00');

  // A tea paid into the driver's drawer, delivered to the door.
  const sold = (await submit(page, {
    type: 'sale', loc: 'shop', taxRateBp: 0, lines: [{ sku: 'tea', qty: 1000, unitPrice: 1500 }], payments: [{ account: 'CASH:driver-سامي', amount: 1500 }],
  })) as { opId: string; seq: number; date: string };
  await open(page, 'delivery');
  await expect(page.locator('#dl-sale option').nth(1)).toHaveText(`#${sold.seq} · ${sold.date} · 15.00`);
  await page.click('[data-a=dlGo]');
  await expect(toast(page)).toHaveText('مفيش فاتورة');
  await page.locator('#dl-sale').selectOption(sold.opId);
  await page.fill('#dl-addr', 'شارع 9، المعادي');
  await page.fill('#dl-phone', '01001234567');
  await page.fill('#dl-driver', 'سامي');
  await page.fill('#dl-fee', '15');
  await page.click('[data-a=dlGo]');
  await expect(toast(page)).toHaveText('الطلب اتسجّل');
  await expect(page.locator(`#dl-sale option[value="${sold.opId}"]`)).toHaveCount(0);
  await submit(page, { type: 'deliveryOrder', delivery: { id: 'again', saleOpId: sold.opId, address: 'x' } });
  await expect(toast(page)).toHaveText('الفاتورة دي عليها توصيل');

  const delivery = page.getByTestId('delivery');
  await expect(delivery.getByTestId('delivery-status')).toHaveText('بيتجهّز');
  await expect(delivery).toContainText('سامي');
  await delivery.locator('[data-a=dlStep]').click();
  await expect(delivery.getByTestId('delivery-status')).toHaveText('خرج');
  await expect(delivery.locator('[data-a=dlStep]')).toHaveText(['اتسلّم', 'رجع']);
  await delivery.locator('[data-a=dlStep][data-status=delivered]').click();
  await expect(delivery.getByTestId('delivery-status')).toHaveText('اتسلّم');
  await expect(delivery.locator('[data-a=dlStep]')).toHaveCount(0);
  await expect(page.getByTestId('driver-drawer')).toHaveText(/مع سامي\s*15.00/);

  // The two screens as the owner sees them, in both languages and looks.
  for (const [lang, theme] of [['ar', 'dark'], ['en', 'light']] as const) {
    if (lang === 'en') {
      await page.click('[data-a=lang]');
      await page.click('[data-a=theme]');
      await open(page, 'kitchen');
      // The English screen offers the "menu" category, not "منيو".
      await expect(page.getByTestId('menu-item')).toHaveText(['لاتيه · 40.00', 'كيكة · 30.00']);
    }
    await expect(page.locator('html')).toHaveAttribute('dir', lang === 'ar' ? 'rtl' : 'ltr');
    for (const { width, height } of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
      await page.setViewportSize({ width, height });
      for (const section of ['kitchen', 'delivery']) {
        await open(page, section);
        await expect(page.getByTestId(section === 'kitchen' ? 'kitchen-board' : 'deliveries')).toBeVisible();
        expect(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `${section} spills sideways`).toBe(true);
        await expect(toast(page)).toHaveCSS('opacity', '0');
        await page.evaluate(() => document.fonts.ready);
        await page.screenshot({ path: path.join(SHOTS, `${section}-${lang}-${theme}-${width}.png`), fullPage: true });
      }
    }
    await page.setViewportSize({ width: 1280, height: 800 });
  }

  // A cashier takes orders and works the board, but prices no add-on.
  await open(page, 'setup');
  const code = await addStaff(page, 'Mona', 'cashier');
  await signInStaff(page, code);
  await open(page, 'kitchen');
  await expect(page.getByTestId('kitchen-board')).toBeVisible();
  await expect(page.getByTestId('new-order')).toBeVisible();
  await expect(page.getByTestId('menu-card')).toHaveCount(0);
  await expect(page.locator('#k-tables')).toHaveCount(0);
});
