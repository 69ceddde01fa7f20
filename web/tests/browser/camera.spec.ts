// The phone as a barcode gun, with Chromium's fake camera showing an EAN-13
// of the sample shop: the code is read, named with a check mark (a question
// mark on an empty catalogue), and nothing is fetched from outside the shop
// (the reader's wasm included); alone, the code goes into this device's
// sale. The camera stops with its button, on leaving the page, under the
// idle lock and on signing out; a phone on the plain-http shop network, which
// has no camera, is told so.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Page } from '@playwright/test';
import { expect, test } from '@playwright/test';
import { CHROMIUM, CHROMIUM_ARGS, INSECURE, SECURE } from './chromium.ts';
import { writeBarcodeVideo } from './fake-camera.ts';
import { OWNER, enterAsNewOwner, loadSampleShop, open } from './steps.ts';

const SHOTS = '../build/web/shots';
// The sample shop's chocolate.
const CODE = '6221000000010';
const NAME = 'شوكولاتة بالبندق';

// One file per worker process: two workers never write the same file.
const VIDEO = path.resolve('../build/web/camera', `sample-chocolate-${process.pid}.y4m`);
mkdirSync(path.dirname(VIDEO), { recursive: true });
writeBarcodeVideo(VIDEO, CODE);

test.use({
  launchOptions: {
    executablePath: CHROMIUM,
    args: [...CHROMIUM_ARGS, '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream', `--use-file-for-fake-video-capture=${VIDEO}`],
  },
});

// Every camera stream the page opens, and what it asked for, kept where the test can see them.
function recordCameras(): void {
  const media = navigator.mediaDevices;
  const ask = media?.getUserMedia?.bind(media);
  if (!ask) return;
  const seen = window as unknown as { cameraStreams: MediaStream[]; cameraAsked: MediaStreamConstraints[] };
  seen.cameraStreams = [];
  seen.cameraAsked = [];
  media.getUserMedia = async (constraints) => {
    seen.cameraAsked.push(constraints!);
    const stream = await ask(constraints);
    seen.cameraStreams.push(stream);
    return stream;
  };
}

const liveTracks = (page: Page) =>
  page.evaluate(() => (window as unknown as { cameraStreams: MediaStream[] }).cameraStreams.flatMap((s) => s.getTracks()).filter((t) => t.readyState === 'live').length);

// The sample shop's owner on the scanner page; returns every address the page fetches.
async function openScanner(page: Page, origin: string, lang: 'ar' | 'en', theme: 'dark' | 'light', sampleShop = true): Promise<string[]> {
  const requested: string[] = [];
  page.on('request', (request) => requested.push(request.url()));
  await page.addInitScript(
    ([lang, theme, updFeed]) => localStorage.getItem('qv.settings') || localStorage.setItem('qv.settings', JSON.stringify({ lang, theme, updFeed, lockMin: 5 })),
    [lang, theme, `${origin}/harness/feed.json`],
  );
  await page.addInitScript(recordCameras);
  await page.goto(`${origin}/`);
  await enterAsNewOwner(page);
  if (sampleShop) await loadSampleShop(page);
  await open(page, 'scanner');
  await expect(page.getByTestId('scanner')).toBeVisible();
  return requested;
}

for (const { lang, theme, hint, target, start } of [
  { lang: 'ar', theme: 'dark', hint: 'عشان الكود يروح لكمبيوتر تاني، اربط الموبايل بشبكة المحل الأول من الإعدادات', target: 'الفاتورة اللي على الجهاز ده', start: 'شغّل الكاميرا' },
  { lang: 'en', theme: 'light', hint: 'To send codes to another PC, join the shop network first in Settings', target: 'The sale on this device', start: 'Start the camera' },
] as const) {
  for (const { width, height } of [
    { width: 1280, height: 800 },
    { width: 390, height: 844 },
  ]) {
    test(`a code the camera reads is named with a check mark, nothing fetched from outside (${lang}/${theme} ${width}x${height})`, async ({ page }) => {
      await page.setViewportSize({ width, height });
      const requested = await openScanner(page, SECURE, lang, theme);
      const scanner = page.getByTestId('scanner');
      // Alone on no network: the only target is this device's own sale.
      await expect(scanner).toContainText(hint);
      await expect(page.locator('#scan-to option')).toHaveText([target]);

      await scanner.getByRole('button', { name: start }).click();
      await expect(page.getByTestId('scanned')).toContainText(`✓ ${NAME}`);
      await expect(page.locator('#scanner-video')).toBeVisible();
      expect(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'spills sideways').toBe(true);
      // The sample shop's toast has gone: it would hide the picture.
      await expect(page.locator('#toast')).toHaveCSS('opacity', '0');
      await page.evaluate(() => document.fonts.ready);
      await page.screenshot({ path: `${SHOTS}/scanner-${lang}-${theme}-${width}.png`, fullPage: true });
      // The reader's wasm came from the shop's own page, and nothing from anywhere else.
      expect(requested).toContain(`${SECURE}/zxing_reader.wasm`);
      expect(requested.filter((url) => !url.startsWith(`${SECURE}/`) && !url.startsWith('data:') && !url.startsWith('blob:'))).toEqual([]);
    });
  }
}

test('the camera stops with its button, on leaving the page, under the idle lock and on signing out', async ({ page }) => {
  await page.clock.install();
  await openScanner(page, SECURE, 'en', 'light');
  const start = () => page.click('[data-a=scanStart]');
  await start();
  await expect(page.getByTestId('scanned')).toContainText(NAME);
  // The rear camera, asked for sharply enough to read a small code.
  expect(await page.evaluate(() => (window as unknown as { cameraAsked: MediaStreamConstraints[] }).cameraAsked[0].video))
    .toEqual({ facingMode: { ideal: 'environment' }, width: { ideal: 1280 } });
  expect(await liveTracks(page)).toBe(1);

  await page.click('[data-a=scanStop]');
  expect(await liveTracks(page)).toBe(0);
  await expect(page.locator('#scanner-video')).toBeHidden();
  await expect(page.locator('[data-a=scanStart]')).toBeVisible();

  await start();
  await expect(page.locator('[data-a=scanStop]')).toBeVisible();
  await expect.poll(() => liveTracks(page)).toBe(1);
  await open(page, 'home');
  expect(await liveTracks(page)).toBe(0);

  await open(page, 'scanner');
  await expect(page.getByTestId('scanned')).toBeEmpty();
  await start();
  await expect.poll(() => liveTracks(page)).toBe(1);
  // A device put away for an hour locks the moment it is seen again.
  await page.clock.setSystemTime(Date.now() + 3_600_000);
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await expect(page.getByTestId('lock')).toBeVisible();
  expect(await liveTracks(page)).toBe(0);
  await page.fill('#upass', OWNER.password);
  await page.click('[data-a=unlockPw]');
  await expect(page.locator('[data-a=scanStart]')).toBeVisible();

  await start();
  await expect.poll(() => liveTracks(page)).toBe(1);
  await page.click('[data-a=signOut]');
  expect(await liveTracks(page)).toBe(0);
});

test('a code of no product in the catalogue shows a question mark and the code', async ({ page }) => {
  await openScanner(page, SECURE, 'en', 'light', false);
  await page.click('[data-a=scanStart]');
  await expect(page.getByTestId('scanned')).toContainText(`? ${CODE}`);
});

test('a phone on the plain-http shop network is told the camera is not available', async ({ page }) => {
  await page.setViewportSize({ width: 390, height: 844 });
  await openScanner(page, INSECURE, 'en', 'light');
  await page.click('[data-a=scanStart]');
  await expect(page.locator('#toast')).toHaveText('The camera is not available — allow camera access');
  await expect(page.locator('[data-a=scanStart]')).toBeVisible();
});

test('a reader that cannot be loaded leaves the camera closed and says the camera is not available', async ({ page }) => {
  await page.route('**/zxing_reader.wasm', (route) => route.abort());
  await openScanner(page, SECURE, 'en', 'light');
  await page.click('[data-a=scanStart]');
  await expect(page.locator('#toast')).toHaveText('The camera is not available — allow camera access');
  await expect(page.locator('[data-a=scanStart]')).toBeVisible();
  expect(await page.evaluate(() => (window as unknown as { cameraAsked: unknown[] }).cameraAsked.length)).toBe(0);
});

test('alone on no network, a code goes into this device\'s sale, which the till then shows', async ({ page }) => {
  await openScanner(page, SECURE, 'en', 'light');
  await expect(page.getByTestId('scanner')).not.toContainText('lines in the sale');
  await page.click('[data-a=scanStart]');
  await expect(page.getByTestId('sale-lines')).toContainText('1 lines in the sale');
  await open(page, 'sell');
  await expect(page.getByTestId('line')).toHaveCount(1);
  await expect(page.getByTestId('line')).toContainText(NAME);
});
