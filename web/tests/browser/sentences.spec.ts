// Typed sentences and the Studio's buttons on the real store: a sale said
// in one sentence and finished on credit, a button described in words,
// tried on a copy of the books, saved, run from home, and older versions
// brought back.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open } from './steps.ts';

type Call = (name: string, args: object) => { ok: boolean; value: unknown };
type QvWindow = { qvApp: { core: { call: Call } } };
const core = <T>(page: Page, name: string, args: object = {}): Promise<T> =>
  page.evaluate(([n, a]) => (window as unknown as QvWindow).qvApp.core.call(n as string, a as object).value as T, [name, args] as const);

const toast = (page: Page) => page.locator('#toast');
const eventCount = async (page: Page) => (await core<unknown[]>(page, 'events')).length;

async function describe(page: Page, text: string): Promise<void> {
  await page.fill('#sd-desc', text);
  await page.click('[data-a=sdParse]');
  await expect(page.getByTestId('sd-editor')).toBeVisible();
}

test('a sale in one sentence, and a button from words to home', async ({ page }) => {
  await page.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'sell');

  await page.click('[data-a=voiceSale]');
  await expect(toast(page)).toHaveText('الجهاز ده ما بيسمعش — اكتب الجملة');

  await page.fill('#sentence', 'بعت 2 ارز و١ شاي مش موجود لأحمد آجل');
  await page.press('#sentence', 'Enter');
  const said = 'اتحط في الفاتورة: 2 أرز 1 كجم · مش لاقي: شاي مش موجود · العميل أحمد · اختار «آجل» في الدفع';
  await expect(page.getByTestId('said')).toHaveText(said);
  await expect(page.getByTestId('line')).toHaveCount(1);
  await expect(page.getByTestId('line')).toContainText('أرز 1 كجم');

  expect(await core(page, 'customerBalance', { id: 'أحمد' })).toBe(0);
  await page.click('[data-a=payOpen]');
  await expect(page.locator('#pay-cust')).toHaveValue('أحمد');
  await page.fill('#pay-cash', '0');
  await page.click('[data-testid=pay-confirm]');
  await expect(page.locator('.receipt, [data-testid=receipt]').first()).toBeVisible();
  // 2 × 39.00 and 14 % tax, all owed by the customer.
  expect(await core(page, 'customerBalance', { id: 'أحمد' })).toBe(8892);

  await page.click('[data-a=modeFlip]');
  await open(page, 'studio');
  await describe(page, 'زرار اسمه Rent يدفع مصروف إيجار 3000 من الخزنة وبعدين يعمل حاجة غريبة');
  await expect(page.locator('#sd-name')).toHaveValue('Rent');
  await expect(page.getByTestId('sd-step')).toHaveText([/مصروف إيجار 3000 من الخزنة/]);
  await expect(page.getByTestId('sd-editor')).toContainText('ماقدرتش أفهم: يعمل حاجة غريبة');
  await expect(page.locator('[data-a=sdSave]')).toBeDisabled();

  // A missing amount is marked on its step; the trial posts nothing.
  await page.fill('[data-testid=sd-step] input', '');
  const before = await eventCount(page);
  await page.click('[data-a=sdDry]');
  await expect(page.getByTestId('sd-failed')).toBeVisible();
  await expect(page.getByTestId('sd-step')).toContainText('المبلغ ناقص');
  // More than the drawer holds: the engine's own refusal, on a copy.
  await page.fill('[data-testid=sd-step] input', '3000');
  await page.click('[data-a=sdDry]');
  await expect(page.getByTestId('sd-step')).toContainText('الرصيد مش كفاية');
  await page.fill('[data-testid=sd-step] input', '50');
  await expect(page.getByTestId('sd-failed')).toHaveCount(0);
  await page.click('[data-a=sdDry]');
  await expect(page.getByTestId('sd-passed')).toBeVisible();
  expect(await eventCount(page)).toBe(before);
  expect(await core(page, 'balance', { account: 'EXP:rent' })).toBe(0);

  await page.click('[data-a=sdSave]');
  await expect(toast(page)).toHaveText('الزرار «Rent» اتحفظ ✓');
  await expect(page.getByTestId('sd-list')).toContainText('Rent');

  await open(page, 'home');
  const asked: string[] = [];
  page.once('dialog', (d) => {
    asked.push(d.message());
    void d.accept();
  });
  await page.getByTestId('recipes-home').getByText('Rent').click();
  await expect(toast(page)).toHaveText('«Rent» اتنفّذ ✓');
  expect(asked).toEqual(['«Rent» هيسجّل:\nمصروف إيجار 50 من الخزنة\nكمّل؟']);
  expect(await core(page, 'balance', { account: 'EXP:rent' })).toBe(5000);
  expect(await eventCount(page)).toBe(before + 1);

  // A second button, then back to the version with Rent alone.
  await open(page, 'studio');
  await describe(page, 'زرار اسمه «للبنك» يحول 10 من الخزنة للبنك');
  await page.click('[data-a=sdDry]');
  await page.click('[data-a=sdSave]');
  await expect(page.getByTestId('sd-list').locator('.trow')).toHaveCount(2);
  // Sharing needs the shop's own link to the cloud, which this shop has not.
  await page.getByTestId('sd-list').locator('[data-a=mkShare]').first().click();
  await expect(toast(page)).toHaveText('شغّل السحابة الأول من الإعدادات');
  await page.getByTestId('sd-versions').locator('[data-a=sdVer]').click();
  await expect(toast(page)).toHaveText('رجعت للنسخة دي ✓');
  await expect(page.getByTestId('sd-list').locator('.trow')).toHaveCount(1);
  await open(page, 'home');
  await expect(page.getByTestId('recipes-home').locator('button')).toHaveText([/Rent/]);

  await open(page, 'studio');
  page.once('dialog', (d) => void d.accept());
  await page.click('[data-a=sdRestore]');
  await expect(toast(page)).toHaveText('رجع البرنامج لوظائفه الأساسية ✓');
  await expect(page.getByTestId('sd-versions')).toContainText('البرنامج شغّال بوظائفه الأساسية دلوقتي');
  await expect(page.getByTestId('sd-list')).toHaveCount(0);

  // The market through the relay (the test's own stand-in): away, empty,
  // then one recipe from outside, installed into the editor with this
  // shop's rice and nothing of the sharer's but names and shape.
  const relayAsked: unknown[] = [];
  let answer: object | undefined;
  await page.route('**/api/qorvana/cloud', async (route) => {
    relayAsked.push(route.request().postDataJSON());
    if (!answer) return route.abort('internetdisconnected');
    await route.fulfill({ json: answer });
  });
  await page.click('[data-a=mkLoad]');
  await expect(page.getByTestId('mk-note')).toHaveText('السوق مش بيرد دلوقتي');
  answer = { ok: true, recipes: [] };
  await page.click('[data-a=mkLoad]');
  await expect(page.getByTestId('mk-note')).toHaveText('لسه مفيش وصفات في السوق — كن أول واحد يشارك');
  const steps = [
    { k: 'sale', lines: [{ name: 'ارز', qty: 2, sku: 'THEIRS-1', price: 1 }] },
    { k: 'expense', category: 'rent', amount: 3000, from: 'CASH:main' },
  ];
  answer = { ok: true, recipes: [{ id: 'r7', trade: 'grocery', uses: 12, recipe: { name: 'فطار', icon: '☕', place: 'sell', desc: 'لأحمد بـ 3000', steps } }] };
  await page.click('[data-a=mkLoad]');
  const listed = page.getByTestId('mk-recipe');
  await expect(listed).toContainText('☕ فطار');
  await expect(listed).toContainText('12 تسطيب');
  await listed.locator('[data-a=mkInstall]').click();
  await expect(toast(page)).toHaveText('اتحطّ في المحرّر: كمّل المبالغ وجرّبه واحفظه');
  const editor = page.getByTestId('sd-editor');
  await expect(editor).toBeVisible();
  await expect(editor).toContainText('2 ارز');
  await expect(editor).not.toContainText('⚠️');
  expect(relayAsked).toEqual([
    { action: 'recipes', trade: 'grocery' },
    { action: 'recipes', trade: 'grocery' },
    { action: 'recipes', trade: 'grocery' },
    { action: 'recipeUsed', id: 'r7' },
  ]);
  const draft = await page.evaluate(() => (window as unknown as { qvApp: { model: { local: { draft: { button: object } } } } }).qvApp.model.local.draft.button);
  expect(draft).toMatchObject({ id: '', name: 'فطار', icon: '☕', place: 'sell', from: 'market' });
  expect(JSON.stringify(draft)).not.toMatch(/THEIRS|3000|أحمد/);
});
