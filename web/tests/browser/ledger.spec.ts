// Journeys over the real store on both origins: the owner starts a device,
// writes, and the stored ledger comes back whole after a reload, also when
// the browser lost part of it.
import { expect, test } from '@playwright/test';
import { INSECURE, SECURE } from './chromium.ts';
import { enterAsNewOwner, loadSampleShop, open, signIn, storage } from './steps.ts';

// The device's registration, eight products and the opening.
const SAMPLE_EVENTS = '10';

for (const [origin, kind] of [[SECURE, 'sqlite-opfs'], [INSECURE, 'indexeddb']] as const) {
  test(`the sample shop is stored and survives a reload on ${origin} (${kind})`, async ({ page }) => {
    await page.goto(`${origin}/`);
    await enterAsNewOwner(page);
    expect(await storage(page)).toMatchObject({ kind, count: '1' });
    await loadSampleShop(page);
    const before = await storage(page);
    expect(before.count).toBe(SAMPLE_EVENTS);
    expect(before.hash).toMatch(/^[0-9a-f]{64}$/);
    await expect(page.getByTestId('save')).toHaveText('محفوظ على الجهاز');
    await page.reload();
    await signIn(page);
    expect(await storage(page)).toEqual(before);
  });
}

test('the insecure origin lacks what a phone on the shop network lacks, and the page still saves', async ({ page }) => {
  await page.goto(`${INSECURE}/`);
  const facilities = await page.evaluate(() => ({
    secure: isSecureContext,
    privateFiles: typeof navigator.storage?.getDirectory,
    locks: typeof (navigator as any).locks,
    subtle: typeof crypto.subtle,
    randomUUID: typeof crypto.randomUUID,
  }));
  expect(facilities).toEqual({ secure: false, privateFiles: 'undefined', locks: 'undefined', subtle: 'undefined', randomUUID: 'undefined' });
  // The owner's password is derived without crypto.subtle here.
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  expect(await storage(page)).toMatchObject({ kind: 'indexeddb', count: SAMPLE_EVENTS });
});

test('a store that refuses the append leaves the page as it was, with the message', async ({ context }) => {
  // On the insecure origin two pages share one IndexedDB log without a lock:
  // the second one's engine is behind, so its append fails the seq check.
  const first = await context.newPage();
  await first.goto(`${INSECURE}/`);
  await enterAsNewOwner(first);
  const second = await context.newPage();
  await second.goto(`${INSECURE}/`);
  await signIn(second);
  await loadSampleShop(first);
  expect((await storage(first)).count).toBe(SAMPLE_EVENTS);

  await open(second, 'home');
  await second.click('[data-a=seed]');
  await expect(second.locator('#toast')).toHaveText('ما اتحفظتش على الجهاز — العملية اتلغت ومفيش حاجة اتغيّرت');
  expect(await storage(second)).toMatchObject({ count: '1' });
  // The engine went back too: after a reload it holds exactly the stored log.
  await second.reload();
  await signIn(second);
  expect(await storage(second)).toEqual(await storage(first));
});

test('a log shorter than the device has shown is locked with the warning', async ({ page }) => {
  await page.addInitScript(() => localStorage.setItem('qv.seen', '3'));
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await expect(page.getByTestId('loss')).toContainText('تحذير مهم: الجهاز ده كان شايل 3 عملية والمتصفح فتح 0 بس');
  await expect(page.getByTestId('loss')).toContainText('رجّع من ملف نسخة احتياطية من الإعدادات، أو كلّم الدعم');
  await page.click('[data-a=seed]');
  await expect(page.locator('#toast')).toHaveText('الدفتر مفتوح للقراية بس');
  expect((await storage(page)).count).toBe('0');
});

test('a main log that opens short is completed from the second copy the page kept', async ({ page }) => {
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  const before = await storage(page);
  // Lose the main log only: the page's second copy and "qv.seen" stay.
  await page.goto(`${SECURE}/harness/harness.html`);
  await page.evaluate(async (count) => {
    // The mirror is written without waiting; give it a moment to settle.
    const mirror = new (window as any).qv.IndexedDbStore(await (window as any).qv.openIndexedDb('qorvana-mirror'));
    for (let i = 0; i < 50 && (await mirror.lastSeq()) < count; i++) await new Promise((r) => setTimeout(r, 50));
    mirror.close();
    const store = await (window as any).qv.openEventStore({ workerUrl: (window as any).qv.workerUrl });
    await store.destroy();
  }, Number(SAMPLE_EVENTS));
  await page.goto(`${SECURE}/`);
  await expect(page.locator('#toast')).toHaveText('الدفتر الأساسي فتح ناقص فرجّعناه لوحده من النسخة التانية — كله سليم');
  await signIn(page);
  expect(await storage(page)).toEqual(before);
  await expect(page.getByTestId('loss')).toHaveCount(0);
  expect(await page.evaluate(() => localStorage.getItem('qv.recovered'))).toBe('1');
});

test('start over asks first, then erases the ledger and settings but keeps the device', async ({ page }) => {
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  const device = await page.evaluate(() => localStorage.getItem('qv.device'));
  await open(page, 'setup');
  await page.click('[data-a=startOverAsk]');
  await page.click('[data-a=startOverNo]');
  expect((await storage(page)).count).toBe(SAMPLE_EVENTS);
  await page.click('[data-a=startOverAsk]');
  await page.click('[data-a=startOverYes]');
  await enterAsNewOwner(page);
  expect((await storage(page)).count).toBe('1');
  expect(await page.evaluate(() => localStorage.getItem('qv.device'))).toBe(device);
});
