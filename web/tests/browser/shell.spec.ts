// The shell as a shop owner meets it: every page it draws in both languages
// and themes at a PC's and a phone's size, with pictures left for a person
// to look at; then the toolbar's switches, the saving interlock and the idle
// lock on a controlled clock.
import AxeBuilder from '@axe-core/playwright';
import type { Page } from '@playwright/test';
import { expect, test } from '@playwright/test';
import { INSECURE, SECURE } from './chromium.ts';
import { OWNER, answerFirstRun, createOwner, enterAsNewOwner, open, signIn } from './steps.ts';

const SHOTS = '../build/web/shots';

// Console errors and failed requests, gathered for the whole page life.
function watchProblems(page: Page): string[] {
  const problems: string[] = [];
  page.on('console', (m) => m.type() === 'error' && problems.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`failed: ${r.url()}`));
  page.on('response', (r) => r.status() >= 400 && problems.push(`${r.status()}: ${r.url()}`));
  return problems;
}

async function look(page: Page, name: string, narrow: boolean): Promise<void> {
  await page.evaluate(() => document.fonts.ready);
  expect(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `${name} spills sideways`).toBe(true);
  if (await page.locator('.frame').count()) {
    await expect(page.locator('.bottom')).toBeVisible({ visible: narrow });
    await expect(page.locator('.side')).toBeVisible({ visible: !narrow });
  }
  const critical = (await new AxeBuilder({ page }).analyze()).violations.filter((v) => v.impact === 'critical');
  expect(critical.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), name).toEqual([]);
  await page.screenshot({ path: `${SHOTS}/${name}.png`, fullPage: true });
}

for (const { lang, theme } of [
  { lang: 'ar', theme: 'dark' },
  { lang: 'en', theme: 'light' },
] as const) {
  // A PC at the till on its own origin; a phone on the shop network, whose origin is insecure.
  for (const { width, height, origin } of [
    { width: 1280, height: 800, origin: SECURE },
    { width: 390, height: 844, origin: INSECURE },
  ]) {
    test(`every shell page in ${lang}/${theme} at ${width}x${height} on ${origin}`, async ({ page }) => {
      // Axe over six whole pages: a loaded machine needs more than the usual minute.
      test.slow();
      const narrow = width < 900;
      const problems = watchProblems(page);
      await page.setViewportSize({ width, height });
      // The maker's update feed is out of reach here; the shop's own server stands in for it.
      await page.addInitScript(
        ([lang, theme, updFeed]) => localStorage.getItem('qv.settings') || localStorage.setItem('qv.settings', JSON.stringify({ lang, theme, updFeed })),
        [lang, theme, `${origin}/harness/feed.json`],
      );
      await page.goto(`${origin}/`);
      await expect(page.locator('html')).toHaveAttribute('dir', lang === 'ar' ? 'rtl' : 'ltr');
      await expect(page.locator('html')).toHaveAttribute('data-theme', theme);
      const tag = `${lang}-${theme}-${width}`;
      await expect(page.getByTestId('owner-create')).toBeVisible();
      await look(page, `${tag}-sign-in`, narrow);
      await createOwner(page);
      await expect(page.getByTestId('start')).toBeVisible();
      await look(page, `${tag}-first-run`, narrow);
      await answerFirstRun(page, 'grocery');
      await expect(page.getByTestId('welcome')).toBeVisible();
      await look(page, `${tag}-home`, narrow);
      for (const key of ['setup', 'guide', 'support']) {
        await open(page, key);
        await expect(page.locator('.top .title')).not.toBeEmpty();
        await look(page, `${tag}-${key}`, narrow);
      }
      if (narrow) {
        await page.click('.bottom [data-a=more]');
        await look(page, `${tag}-more`, narrow);
      }
      await page.emulateMedia({ media: 'print' });
      await expect(page.locator('.side')).toBeHidden();
      await page.emulateMedia({ media: 'screen' });
      expect(problems).toEqual([]);
    });
  }
}

test('language, theme and text size survive a reload; simple mode hides the ledger; the currency holds once the books start; clicks wait while saving; cost centre and stock move', async ({ page }) => {
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  const html = page.locator('html');
  await expect(html).toHaveAttribute('dir', 'rtl');
  await page.click('[data-a=lang]');
  await expect(html).toHaveAttribute('dir', 'ltr');
  await expect(html).toHaveAttribute('lang', 'en');
  await page.click('[data-a=theme]');
  await expect(html).toHaveAttribute('data-theme', 'light');
  await page.click('[data-a=zoomIn]');
  await expect(page.locator('#toast')).toHaveText('Text size 110%');
  await page.reload();
  await signIn(page);
  await expect(html).toHaveAttribute('dir', 'ltr');
  await expect(html).toHaveAttribute('data-theme', 'light');
  expect(await html.evaluate((el) => el.style.getPropertyValue('--zoom'))).toBe('1.1');

  // The accountant's sections show only in accountant mode.
  await expect(page.locator('.side .nav[data-go=ledger]')).toHaveCount(0);
  await page.click('[data-a=modeFlip]');
  await expect(page.locator('.side .nav[data-go=ledger]')).toHaveCount(1);
  await page.click('[data-a=modeFlip]');

  // The currency may change until the first operation that touches the books.
  await open(page, 'setup');
  await page.click('[data-a=currencySet][data-code=KWD]');
  await expect(page.locator('#toast')).toHaveText('Currency set to Kuwaiti dinar');
  await page.click('[data-a=currencySet][data-code=EGP]');
  await open(page, 'home');

  // The sample shop's first event is being stored when the clicks come: they are dropped.
  await page.evaluate(() => {
    (document.querySelector('[data-a=seed]') as HTMLElement).click();
    const settings = document.querySelector('.nav[data-go=setup]') as HTMLElement;
    settings.click();
    settings.click();
  });
  await expect(page.locator('#toast')).toHaveText('Sample shop is ready');
  await expect(page.locator('.top .title')).toHaveText('Home');
  await open(page, 'setup');
  await page.click('[data-a=currencySet][data-code=SAR]');
  await expect(page.locator('#toast')).toHaveText('The books already started in one currency — it can only change before the first operation');
  await expect(page.locator('[data-a=currencySet][data-code=EGP]')).toHaveAttribute('aria-pressed', 'true');

  // Settings' own cards: the device's cost centre, a stock move to a branch.
  await page.fill('#s-cc', 'Branch 2');
  await page.click('[data-a=ccSave]');
  await expect(page.locator('#toast')).toHaveText('New operations count for "Branch 2"');
  await page.click('[data-a=stockMove]');
  await expect(page.locator('#toast')).toHaveText('Product, quantity and place');
  await page.selectOption('#mv-sku', 'p1');
  await page.fill('#mv-qty', '5');
  await page.fill('#mv-to', 'Branch 2 store');
  await page.click('[data-a=stockMove]');
  await expect(page.locator('#toast')).toHaveText('Stock moved');
  await expect(page.getByTestId('stock-move').locator('dl')).toHaveText(/Branch 2 store\s*5/);
  await expect(page.locator('#mv-sku option[value=p1]')).toHaveText(/\(35\)$/);
});

test('the idle lock rises after the idle minutes and on coming back after an hour; the password lifts it, wrong ones count toward the wait', async ({ page }) => {
  await page.clock.install();
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await open(page, 'setup');
  await page.selectOption('#s-lock', '5');
  await expect(page.locator('#toast')).toHaveText('اتحفظت');
  await page.clock.fastForward('04:30');
  await expect(page.getByTestId('lock')).toHaveCount(0);
  await page.clock.fastForward('00:45');
  await expect(page.getByTestId('lock')).toBeVisible();
  // Wrong passwords here count as sign-in's do: the fifth holds even the
  // right one back for a minute.
  for (let i = 1; i <= 5; i++) {
    await page.fill('#upass', `wrong ${i}`);
    await page.click('[data-a=unlockPw]');
    await expect(page.locator('#toast')).toHaveText('كلمة السر غلط');
  }
  await page.fill('#upass', OWNER.password);
  await page.click('[data-a=unlockPw]');
  await expect(page.locator('#toast')).toHaveText('محاولات كتير غلط — استنى 60 ثانية');
  await expect(page.getByTestId('lock')).toBeVisible();
  await page.clock.fastForward('01:01');
  await page.click('[data-a=unlockPw]');
  await expect(page.locator('.frame')).toBeVisible();

  // A device put away for an hour locks the moment it is seen again.
  await page.clock.setSystemTime(Date.now() + 3_600_000);
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await expect(page.getByTestId('lock')).toBeVisible();
});

test('the update feed offers a newer release, lists the ones to go back to, and refreshes the support contacts', async ({ page }) => {
  await page.addInitScript((feed) => {
    if (!localStorage.getItem('qv.settings')) localStorage.setItem('qv.settings', JSON.stringify({ lang: 'en', updFeed: feed }));
  }, `${SECURE}/harness/feed.json`);
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await open(page, 'support');
  // A well-formed phone from the feed replaces the default; a malformed address does not.
  await expect(page.getByRole('link', { name: 'WhatsApp' })).toHaveAttribute('href', /^https:\/\/wa\.me\/201234567890\?text=/);
  await expect(page.getByRole('link', { name: 'Email' })).toHaveAttribute('href', /^mailto:support@qorvana\.app\?/);
  await open(page, 'setup');
  await page.click('[data-a=updCheck]');
  await expect(page.getByTestId('offer')).toHaveText('A new version 0.10.0 (2026-12-01) · Faster start');
  await expect(page.getByTestId('updates').locator('[data-a=reload]')).toHaveText('Update now');
  const releases = page.getByTestId('releases').locator('li');
  await expect(releases).toHaveCount(3);
  await expect(releases.nth(0)).toContainText('Install');
  await expect(releases.nth(1)).toContainText('Go back');
  await expect(releases.nth(2)).toContainText('Different ledger format');
});

test('the guide finds a topic however its alef and case were typed', async ({ page }) => {
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await open(page, 'guide');
  await expect(page.getByTestId('topic')).toHaveCount(5);
  await page.fill('#guide-q', 'الاصناف');
  await expect(page.getByTestId('topic')).toHaveCount(1);
  await expect(page.getByTestId('topic')).toContainText('الأصناف والمخزن');
  await page.click('[data-a=lang]');
  await page.fill('#guide-q', 'SETTINGS');
  await expect(page.getByTestId('topic')).toHaveText(/Settings/);
  // The built-in explainer is the desktop window's; a browser does not offer it.
  await expect(page.locator('.explainer')).toHaveCount(0);
});
