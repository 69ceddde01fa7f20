// Journeys through the first page on both origins: it boots over the real
// store, shows what it opened, and a capital survives a reload.
import { expect, test } from '@playwright/test';
import { INSECURE, SECURE } from './chromium.ts';

for (const [origin, kind] of [[SECURE, 'sqlite-opfs'], [INSECURE, 'indexeddb']] as const) {
  test(`capital is stored and survives a reload on ${origin} (${kind})`, async ({ page }) => {
    await page.goto(`${origin}/`);
    await expect(page.getByTestId('kind')).toHaveAttribute('data-kind', kind);
    await expect(page.getByTestId('count')).toHaveText('0');
    await page.fill('#capital-amount', '1500');
    await page.click('#capital-post');
    await expect(page.getByTestId('count')).toHaveText('1');
    await expect(page.getByTestId('save')).toHaveText('محفوظ على الجهاز');
    await expect(page.locator('#capital-amount')).toHaveValue('');
    const hash = await page.getByTestId('hash').textContent();
    expect(hash).toMatch(/^[0-9a-f]{64}$/);
    await page.reload();
    await expect(page.getByTestId('count')).toHaveText('1');
    await expect(page.getByTestId('hash')).toHaveText(hash!);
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
  await page.fill('#capital-amount', '7');
  await page.click('#capital-post');
  await expect(page.getByTestId('count')).toHaveText('1');
  await expect(page.getByTestId('kind')).toHaveAttribute('data-kind', 'indexeddb');
});

test('a store that refuses the append leaves the page as it was, with the message', async ({ context }) => {
  // On the insecure origin two pages share one IndexedDB log without a lock:
  // the second one's engine is behind, so its append fails the seq check.
  const first = await context.newPage();
  const second = await context.newPage();
  for (const page of [first, second]) {
    await page.goto(`${INSECURE}/`);
    await expect(page.getByTestId('count')).toHaveText('0');
  }
  await first.fill('#capital-amount', '100');
  await first.click('#capital-post');
  await expect(first.getByTestId('count')).toHaveText('1');

  await second.fill('#capital-amount', '200');
  await second.click('#capital-post');
  await expect(second.getByTestId('notice')).toHaveText('ما اتحفظتش على الجهاز — العملية اتلغت ومفيش حاجة اتغيّرت');
  await expect(second.getByTestId('count')).toHaveText('0');
  await expect(second.getByTestId('hash')).toHaveText('—');
  // The engine went back too: after a reload it holds exactly the stored log.
  await second.reload();
  await expect(second.getByTestId('count')).toHaveText('1');
  await expect(second.getByTestId('hash')).toHaveText((await first.getByTestId('hash').textContent())!);
});

test('a log shorter than the device has shown is locked with the warning', async ({ page }) => {
  await page.addInitScript(() => localStorage.setItem('qv.seen', '3'));
  await page.goto(`${SECURE}/`);
  await expect(page.getByTestId('loss')).toContainText('تحذير مهم: الجهاز ده كان شايل 3 عملية والمتصفح فتح 0 بس');
  await expect(page.getByTestId('loss')).toContainText('رجّع من ملف نسخة احتياطية من الإعدادات، أو كلّم الدعم');
  await page.fill('#capital-amount', '100');
  await page.click('#capital-post');
  await expect(page.getByTestId('notice')).toHaveText('الدفتر مفتوح للقراية بس');
  await expect(page.getByTestId('count')).toHaveText('0');
});

test('a main log that opens short is completed from the second copy the page kept', async ({ page }) => {
  await page.goto(`${SECURE}/`);
  for (const [i, amount] of ['10', '20', '30'].entries()) {
    await page.fill('#capital-amount', amount);
    await page.click('#capital-post');
    await expect(page.getByTestId('count')).toHaveText(String(i + 1));
  }
  await expect(page.getByTestId('count')).toHaveText('3');
  const hash = await page.getByTestId('hash').textContent();
  // Lose the main log only: the page's second copy and "qv.seen" stay.
  await page.goto(`${SECURE}/harness/harness.html`);
  await page.evaluate(async () => {
    // The mirror is written without waiting; give it a moment to settle.
    const mirror = new (window as any).qv.IndexedDbStore(await (window as any).qv.openIndexedDb('qorvana-mirror'));
    for (let i = 0; i < 50 && (await mirror.lastSeq()) < 3; i++) await new Promise((r) => setTimeout(r, 50));
    mirror.close();
    const store = await (window as any).qv.openEventStore({ workerUrl: (window as any).qv.workerUrl });
    await store.destroy();
  });
  await page.goto(`${SECURE}/`);
  await expect(page.getByTestId('count')).toHaveText('3');
  await expect(page.getByTestId('hash')).toHaveText(hash!);
  await expect(page.getByTestId('loss')).toHaveCount(0);
  await expect(page.getByTestId('notice')).toHaveText('الدفتر الأساسي فتح ناقص فرجّعناه لوحده من النسخة التانية — كله سليم');
  expect(await page.evaluate(() => localStorage.getItem('qv.recovered'))).toBe('1');
});
