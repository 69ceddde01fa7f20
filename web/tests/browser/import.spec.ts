// Bringing a shop in from spreadsheets on the real store: 1,000 items with
// stock from an .xlsx written by a spreadsheet program and a customers CSV,
// checked, entered with a moving progress bar, read again to no effect, and
// seen on the products and money screens; unreadable files said so.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { zipSync } from 'fflate';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, open, showEveryScreen } from './steps.ts';

const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'import');
const UNREADABLE = 'الملف ده مش مقروء — صدّره Excel (.xlsx) أو CSV أو JSON أو XML. ملفات Excel القديمة (.xls) افتحها واحفظها .xlsx';
const toast = (page: Page) => page.locator('#toast');

async function newShopAtImport(page: Page): Promise<void> {
  test.setTimeout(180_000);
  await page.goto(`${SECURE}/index.html`);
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

  // Every width the bar takes while the batches go in.
  await page.evaluate(() => {
    const seen: string[] = ((window as unknown as { qvProgress: string[] }).qvProgress = []);
    new MutationObserver(() => {
      const bar = document.querySelector('[data-testid=mg-progress]');
      const now = bar?.getAttribute('aria-valuenow');
      if (now && seen.at(-1) !== now) seen.push(now);
    }).observe(document.body, { subtree: true, childList: true, attributes: true });
  });
  await page.getByTestId('mg-enter').click();
  await expect(toast(page)).toHaveText('دخل 2000 · موجود قبل كده 0');
  await expect(page.getByTestId('mg-check')).toHaveCount(0);
  const progress = await page.evaluate(() => (window as unknown as { qvProgress: string[] }).qvProgress);
  expect(progress.length).toBeGreaterThanOrEqual(3);
  expect(progress.map(Number)).toEqual([...progress.map(Number)].sort((a, b) => a - b));

  await readFile(page, items);
  await expectCheck(page, 1000, 0, 2000);
  await expect(page.getByTestId('mg-enter')).toBeDisabled();
  await expect(page.getByTestId('mg-bridge')).toContainText('فترة تجربة من');
  await expect(page.getByTestId('mg-demo')).toBeVisible();

  const customers = 'اسم العميل,الموبايل,الرصيد\r\nمنى السيد,01001234567,"1,250.50"\r\nحسن علي,01112345678,-20\r\n';
  await readFile(page, { name: 'customers.csv', mimeType: 'text/csv', buffer: Buffer.from(customers) });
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
