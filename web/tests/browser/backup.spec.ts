// Backups as the owner meets them: the reminder, a locked download, the
// automatic folder, every refusal of a restore in the owner's language, and
// a ledger the browser lost brought back whole from the downloaded file.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { readFile } from 'node:fs/promises';
import { INSECURE, SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open, signIn, storage } from './steps.ts';

const PASSWORD = 'سر المحل ٢٠٢٦';
const FILE_NAME = /^qorvana-shop-\d{4}-\d{2}-\d{2}\.qvk$/;

async function download(page: Page): Promise<{ name: string; text: string }> {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click('[data-a=bkDownload]')]);
  return { name: file.suggestedFilename(), text: await readFile((await file.path())!, 'utf8') };
}

async function restore(page: Page, name: string, text: string, password: string): Promise<void> {
  await page.fill('#bk-pass', password);
  await page.setInputFiles('#bk-file', { name, mimeType: 'application/octet-stream', buffer: Buffer.from(text) });
  await page.click('[data-a=bkRestore]');
}

// A sound log of another shop, sealed by a core of its own.
async function otherShopBackup(page: Page): Promise<string> {
  await page.goto(`${SECURE}/harness/harness.html`);
  return page.evaluate(async () => {
    const core = await (window as any).qv.startEmbeddedCore();
    const commands = [1, 2].map((n) => ({ type: 'capital', opId: `other-${n}`, date: '2026-01-05', account: 'CASH:main', amount: 500 * n }));
    const events = core.call('postAll', { commands }).value;
    return 'QVK0:' + JSON.stringify({ app: 'qorvana', v: 1, at: '2026-02-01T10:00:00.000Z', events });
  });
}

test('the owner backs up, sees every refusal named, and brings a lost ledger back from the file', async ({ page }) => {
  // A long journey on a machine that runs two browsers at once.
  test.setTimeout(240_000);
  const other = await otherShopBackup(page);
  // The folder picker hands over a folder of the private file system, which
  // the browser lets the page write without asking.
  await page.addInitScript(() => {
    (window as any).showDirectoryPicker = async () => (await navigator.storage.getDirectory()).getDirectoryHandle('backups', { create: true });
  });
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await expect(page.getByTestId('backup-reminder')).toContainText('لسه ما عملتش نسخة احتياطية');
  const before = await storage(page);

  const card = page.getByTestId('backups');
  await expect(card.getByTestId('backup-line')).toHaveText('الدفتر محفوظ في مكانين على الجهاز ✓ · آخر ملف نسخة: لسه ما اتعملش');
  await page.fill('#bk-pass', PASSWORD);
  const locked = await download(page);
  expect(locked.name).toMatch(FILE_NAME);
  expect(locked.text.startsWith('QVK1:{"salt":"')).toBe(true);
  await expect(page.locator('#toast')).toHaveText('النسخة اتعملت ومقفولة بكلمة السر — ما تنساهاش');
  await expect(card.getByTestId('backup-line')).not.toContainText('لسه ما اتعملش');
  await page.fill('#bk-pass', '');
  const plain = await download(page);
  await expect(page.locator('#toast')).toHaveText('النسخة اتعملت — احفظها برّه الجهاز');

  // Choosing the folder writes the day's file at once, in plain text.
  await expect(card.locator('[data-a=bkFolder]')).toHaveText('نسخ تلقائي في فولدر');
  await page.click('[data-a=bkFolder]');
  await expect(page.locator('#toast')).toHaveText('تمام — كل شوية وبعد قفل الوردية هتتحفظ نسخة في الفولدر ده لوحدها');
  await expect(card.locator('[data-a=bkFolder]')).toHaveText('غيّر فولدر النسخ التلقائي');
  const inFolder = await page.evaluate(async () => {
    const dir = await (await navigator.storage.getDirectory()).getDirectoryHandle('backups');
    const names: string[] = [];
    for await (const name of (dir as any).keys()) names.push(name);
    const text = await (await (await dir.getFileHandle(names[0])).getFile()).text();
    return { names, marker: text.slice(0, 5), events: JSON.parse(text.slice(5)).events.length };
  });
  expect(inFolder).toEqual({ names: [locked.name], marker: 'QVK0:', events: Number(before.count) });

  const refusals: [string, string, string, string][] = [
    ['locked, no password', locked.text, '', 'كلمة السر غلط أو ناقصة — اكتبها في الخانة'],
    ['locked, wrong password', locked.text, 'غلط', 'كلمة السر غلط أو ناقصة — اكتبها في الخانة'],
    ['events edited by hand', plain.text.replace(/"debit":(\d)/, '"debit":9$1'), '', 'الملف اتعدّل — مرفوض'],
    ['not a backup', 'hello', '', 'ده مش ملف نسخة قورفانا'],
    ['the same backup', locked.text, PASSWORD, 'الجهاز فيه كل اللي في النسخة دي وأكتر'],
  ];
  for (const [why, text, password, message] of refusals) {
    await restore(page, locked.name, text, password);
    await expect(page.locator('#toast'), why).toHaveText(message);
  }
  await restore(page, 'other.qvk', other, '');
  await expect(page.locator('#toast')).toHaveText('النسخة دي لمحل تاني أو تاريخ مختلف — مش هنخلطهم');
  expect(await storage(page)).toEqual(before);

  // The browser loses the ledger and its second copy; the file brings it back.
  await page.goto(`${SECURE}/harness/harness.html`);
  await page.evaluate(async () => {
    const qv = (window as any).qv;
    await new qv.IndexedDbStore(await qv.openIndexedDb(qv.MIRROR_DATABASE)).destroy();
    await (await qv.openEventStore({ workerUrl: qv.workerUrl })).destroy();
  });
  await page.goto(`${SECURE}/`);
  await signIn(page);
  await expect(page.getByTestId('loss')).toContainText('رجّع من ملف نسخة احتياطية من الإعدادات');
  await open(page, 'setup');
  page.once('dialog', (dialog) => {
    expect(dialog.message()).toMatch(new RegExp(`^هيتضاف ${before.count} عملية من النسخة \\(\\d{4}-\\d{2}-\\d{2}\\) — كمّل؟$`));
    void dialog.accept();
  });
  await restore(page, locked.name, locked.text, PASSWORD);
  await expect(page.locator('#toast')).toHaveText('اترجّعت النسخة');
  await page.waitForEvent('load');
  await signIn(page);
  expect(await storage(page)).toEqual(before);
  await expect(page.getByTestId('loss')).toHaveCount(0);
});

test('a phone on plain http locks and opens a backup without WebCrypto, and offers no folder', async ({ page }) => {
  await page.setViewportSize({ width: 390, height: 844 });
  await page.goto(`${INSECURE}/`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'setup');
  const card = page.getByTestId('backups');
  await expect(card.locator('[data-a=bkFolder]')).toHaveCount(0);
  await expect(card).toContainText('المتصفح ده ما بيسمحش بفولدر — استخدم «نزّل نسخة»');
  await page.fill('#bk-pass', PASSWORD);
  const locked = await download(page);
  expect(locked.text.startsWith('QVK1:')).toBe(true);
  await restore(page, locked.name, locked.text, PASSWORD);
  await expect(page.locator('#toast')).toHaveText('الجهاز فيه كل اللي في النسخة دي وأكتر');
  await restore(page, locked.name, locked.text, 'غلط');
  await expect(page.locator('#toast')).toHaveText('كلمة السر غلط أو ناقصة — اكتبها في الخانة');
});
