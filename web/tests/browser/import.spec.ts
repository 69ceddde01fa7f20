// Bringing a shop in from spreadsheets on the real store: 1,000 items with
// stock from an .xlsx written by a spreadsheet program and a customers CSV,
// checked, entered with a moving progress bar, read again to no effect, and
// seen on the products and money screens; unreadable files said so. A store
// that refuses the import's one append keeps nothing of it, and a watched
// file enters only what is new in it.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { zipSync } from 'fflate';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, open, showEveryScreen } from './steps.ts';

const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'import');
const UNREADABLE = 'الملف ده مش مقروء — صدّره Excel (.xlsx) أو CSV أو JSON أو XML. ملفات Excel القديمة (.xls) افتحها واحفظها .xlsx';
const NOT_SAVED = 'ما اتحفظتش على الجهاز — العملية اتلغت ومفيش حاجة اتغيّرت';
const toast = (page: Page) => page.locator('#toast');
const csv = (name: string, text: string) => ({ name, mimeType: 'text/csv', buffer: Buffer.from(text) });
const CUSTOMERS = csv('customers.csv', 'اسم العميل,الموبايل,الرصيد\r\nمنى السيد,01001234567,"1,250.50"\r\nحسن علي,01112345678,-20\r\n');

// The test page hands the App over for what the screens do not show (the
// engine's state, the store's hand).
async function newShopAtImport(page: Page, at = 'index.html'): Promise<void> {
  test.setTimeout(180_000);
  await page.goto(`${SECURE}/${at}`);
  await enterAsNewOwner(page);
  await showEveryScreen(page);
  await open(page, 'migrate');
}

async function readFile(page: Page, file: string | { name: string; mimeType: string; buffer: Buffer }): Promise<void> {
  await page.setInputFiles('#mg-file', file);
  await page.click('[data-testid=mg-read]');
}

async function expectCheck(page: Page, rows: number, fresh: number, already: number): Promise<void> {
  await expect(page.getByTestId('mg-rows')).toHaveText(String(rows));
  await expect(page.getByTestId('mg-fresh')).toHaveText(String(fresh));
  await expect(page.getByTestId('mg-already')).toHaveText(String(already));
}

test('items and customers brought in, checked, entered once, and shown', async ({ page }) => {
  await newShopAtImport(page);
  await expect(page.getByTestId('mg-demo')).toBeVisible();
  await page.click('[data-testid=mg-read]');
  await expect(toast(page)).toHaveText('اختار الملف');

  const items = path.join(fixtures, 'items-1000.xlsx');
  await readFile(page, items);
  await expect(page.getByTestId('mg-summary')).toContainText('items-1000.xlsx · أصناف وأسعار ومخزن');
  await expectCheck(page, 1000, 2000, 0);
  await expect(page.getByTestId('mg-no-issues')).toHaveText('مفيش مشاكل');

  // Every width the bar takes while the commands go in, and the save pill and
  // the Enter button meanwhile.
  await page.evaluate(() => {
    const w = window as unknown as { qvProgress: string[]; qvMeanwhile: Set<string> };
    const seen: string[] = (w.qvProgress = []);
    w.qvMeanwhile = new Set();
    new MutationObserver(() => {
      const bar = document.querySelector('[data-testid=mg-progress]');
      const now = bar?.getAttribute('aria-valuenow');
      if (now && seen.at(-1) !== now) seen.push(now);
      const enter = document.querySelector<HTMLButtonElement>('[data-testid=mg-enter]');
      if (bar) w.qvMeanwhile.add(`${document.querySelector('[data-testid=save]')?.textContent?.trim()} ${enter?.disabled}`);
    }).observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
  });
  await page.getByTestId('mg-enter').click();
  await expect(toast(page)).toHaveText('دخل 2000 · موجود قبل كده 0');
  await expect(page.getByTestId('mg-check')).toHaveCount(0);
  const { progress, meanwhile } = await page.evaluate(() => {
    const w = window as unknown as { qvProgress: string[]; qvMeanwhile: Set<string> };
    return { progress: w.qvProgress, meanwhile: [...w.qvMeanwhile] };
  });
  expect(progress.length).toBeGreaterThanOrEqual(3);
  expect(progress.map(Number)).toEqual([...progress.map(Number)].sort((a, b) => a - b));
  expect(meanwhile).toEqual(['بيحفظ… true']);
  await expect(page.getByTestId('save')).toHaveText('محفوظ على الجهاز');

  await readFile(page, items);
  await expectCheck(page, 1000, 0, 2000);
  await expect(page.getByTestId('mg-enter')).toBeDisabled();
  await expect(page.getByTestId('mg-bridge')).toContainText('فترة تجربة من');
  await expect(page.getByTestId('mg-demo')).toBeVisible();

  await readFile(page, CUSTOMERS);
  await expect(page.getByTestId('mg-summary')).toContainText('عملاء وأرصدتهم');
  await expectCheck(page, 2, 3, 0);
  await expect(page.getByTestId('mg-issues')).toContainText('سطر 3 «حسن علي» رصيده بالسالب — راجعه وسجّله بإيدك');
  await page.getByTestId('mg-enter').click();
  await expect(toast(page)).toHaveText('دخل 3 · موجود قبل كده 0');

  const bomb = Buffer.from(zipSync({ 'xl/worksheets/sheet1.xml': [new Uint8Array(100 * 1024 * 1024), { level: 9 }] }));
  const hostile = [
    { name: 'ten.xlsx', mimeType: 'application/octet-stream', buffer: Buffer.from('0123456789') },
    { name: 'bomb.xlsx', mimeType: 'application/octet-stream', buffer: bomb },
    { name: 'long.csv', mimeType: 'text/csv', buffer: Buffer.from('name,price\n' + 'x'.repeat(20 * 1024 * 1024)) },
    { name: 'deep.xml', mimeType: 'text/xml', buffer: Buffer.from('<n>'.repeat(500_000)) },
  ];
  for (const file of hostile) {
    await page.evaluate(() => (document.getElementById('toast')!.textContent = ''));
    await readFile(page, file);
    await expect(toast(page), file.name).toHaveText(UNREADABLE);
  }
  await readFile(page, { name: 'old.bak', mimeType: 'application/octet-stream', buffer: Buffer.from('x') });
  await expect(toast(page)).toContainText('ده ملف قاعدة بيانات برنامج قديم');

  await open(page, 'products');
  await expect(page.getByTestId('product-list').locator('.tag').first()).toHaveText('1000');
  await page.fill('#p-find', 'صنف رقم 17');
  await expect(page.getByTestId('product-row').first()).toContainText('صنف رقم 17');
  await open(page, 'money');
  await expect(page.locator('#col-cust')).toContainText('منى السيد - 1,250.50');
});

test('the demo shop loads through the same import and opens the home screen', async ({ page }) => {
  await newShopAtImport(page);
  page.on('dialog', (d) => void d.accept());
  await page.click('[data-a=mgDemo]');
  await expect(toast(page)).toHaveText(/^اتحمّل \d+ عملية — جرّب براحتك$/, { timeout: 120_000 });
  await open(page, 'products');
  await expect(page.getByTestId('product-list').locator('.tag').first()).toHaveText('18');
  await open(page, 'migrate');
  await expect(page.getByTestId('mg-demo')).toHaveCount(0);
  await expect(page.getByTestId('mg-bridge')).toContainText('المصدر: محل تجريبي');
});

// What the engine holds and what the store and the screens were told.
const shopState = (page: Page) =>
  page.evaluate(() => {
    const app = (window as any).qvApp;
    return {
      stored: app.model.ledger.count,
      held: app.core.call('events', {}).value.length,
      products: app.model.products.length,
      snapshot: app.core.call('snapshot', {}).value,
    };
  });

const storedInMirror = (page: Page) => page.evaluate(() => (window as any).qvApp.model.ledger.mirror.store.lastSeq());

test('a store that refuses the import keeps nothing of it, and a second try enters it all', async ({ page }) => {
  await newShopAtImport(page, 'harness/shop.html');
  await readFile(page, CUSTOMERS);
  await page.getByTestId('mg-enter').click();
  await expect(toast(page)).toHaveText('دخل 3 · موجود قبل كده 0');
  const before = await shopState(page);
  await expect.poll(() => storedInMirror(page)).toBe(before.stored);

  await readFile(page, path.join(fixtures, 'items-1000.xlsx'));
  await expectCheck(page, 1000, 2000, 0);
  // Every append is counted; the next one fails as a full disk would.
  await page.evaluate(() => {
    const w = window as any;
    const store = w.qvApp.model.ledger.store;
    const append = store.append.bind(store);
    w.qvAppends = [];
    w.qvFailNext = true;
    store.append = (events: unknown[], lines?: string[]) => {
      w.qvAppends.push(events.length);
      if (!w.qvFailNext) return append(events, lines);
      w.qvFailNext = false;
      return Promise.reject(new Error('disk full'));
    };
  });
  const appends = () => page.evaluate(() => (window as any).qvAppends);
  await page.getByTestId('mg-enter').click();
  await expect(toast(page)).toHaveText(NOT_SAVED);
  expect(await appends()).toEqual([2000]);
  expect(await shopState(page)).toEqual(before);
  expect(await storedInMirror(page)).toBe(before.stored);
  await expectCheck(page, 1000, 2000, 0);
  await open(page, 'products');
  await expect(page.getByTestId('product-row')).toHaveCount(0);

  await open(page, 'migrate');
  await page.getByTestId('mg-enter').click();
  await expect(toast(page)).toHaveText('دخل 2000 · موجود قبل كده 0');
  expect(await appends()).toEqual([2000, 2000]);
  const after = await shopState(page);
  expect(after).toMatchObject({ stored: before.stored + 2000, held: before.stored + 2000, products: 1000 });
  await expect.poll(() => storedInMirror(page)).toBe(after.stored);
  await open(page, 'money');
  await expect(page.locator('#col-cust')).toContainText('منى السيد - 1,250.50');
});

test('a watched file is read again every 5 minutes: new rows enter, rows already in and an unchanged file add nothing', async ({ page }) => {
  await page.clock.install();
  await newShopAtImport(page, 'harness/shop.html');
  // The handle the page keeps reads whatever the old program last wrote.
  const write = (text: string) =>
    page.evaluate((t) => ((window as any).qvWatchedText = t), text);
  await page.evaluate(() => {
    const w = window as any;
    w.showOpenFilePicker = async () => [{ getFile: async () => new File([w.qvWatchedText], 'stock.csv', { type: 'text/csv' }) }];
  });
  const stored = () => page.evaluate(() => (window as any).qvApp.model.ledger.count as number);
  const lastRead = () => page.getByTestId('mg-bridge').textContent();
  const header = 'اسم الصنف,سعر البيع,الكمية\n';
  await write(header + 'شاي,30,10\nسكر,40,5\n');
  const start = await stored();

  await page.getByTestId('mg-watch').click();
  await expect(toast(page)).toHaveText('هنقرا الملف كل 5 دقايق ونضيف الجديد بس');
  await expect(page.getByTestId('mg-watch')).toHaveText('بيتابع الملف ✓');
  await expectCheck(page, 2, 4, 0);
  expect(await stored()).toBe(start);

  await page.clock.fastForward('05:00');
  await expect(toast(page)).toHaveText('دخل 4 · موجود قبل كده 0');
  expect(await stored()).toBe(start + 4);

  // The old program added a row and rewrote the file.
  await write(header + 'شاي,30,10\nسكر,40,5\nأرز,45,8\n');
  await page.clock.fastForward('05:00');
  await expect(toast(page)).toHaveText('دخل 2 · موجود قبل كده 4');
  expect(await stored()).toBe(start + 6);
  const readThen = await lastRead();
  expect(readThen).toContain(' · آخر قراية ');

  await page.clock.fastForward('05:00');
  await expect.poll(lastRead).not.toBe(readThen);
  await expectCheck(page, 3, 0, 6);
  expect(await stored()).toBe(start + 6);
});
