// The page's look on the style gallery: the frame switches at its
// breakpoints, nothing spills sideways, the active bar follows the writing
// direction, themes swap every token, paper prints black on white, and the
// font comes from the shop, not from outside.
import AxeBuilder from '@axe-core/playwright';
import type { Page } from '@playwright/test';
import { expect, test } from '@playwright/test';
import { SECURE } from './chromium.ts';

async function openGallery(page: Page, query: string): Promise<void> {
  await page.goto(`${SECURE}/harness/gallery.html?${query}`);
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'yes');
}

const spillsSideways = (page: Page) => page.evaluate(() => document.documentElement.scrollWidth > innerWidth);
const display = (page: Page, selector: string) =>
  page.locator(selector).first().evaluate((element) => getComputedStyle(element).display);

for (const { query, dir } of [
  { query: 'theme=dark&lang=ar', dir: 'right' },
  { query: 'theme=light&lang=en', dir: 'left' },
] as const) {
  test(`the frame holds its layout at every width (${query})`, async ({ page }) => {
    const outside: string[] = [];
    page.on('request', (request) => {
      if (!request.url().startsWith(SECURE) && !request.url().startsWith('data:')) outside.push(request.url());
    });
    await page.setViewportSize({ width: 1280, height: 800 });
    await openGallery(page, query);
    // Both subsets load from the shop; a missing or broken file rejects.
    expect(await page.evaluate(async () => (await document.fonts.load('700 16px Almarai', 'بيع Sell')).length)).toBe(2);
    expect(outside).toEqual([]);

    // The active button's sky bar is on its inner edge, the side the text starts from.
    const bar = await page.locator('.side .nav[aria-current=page]').evaluate((nav) => {
      const style = getComputedStyle(nav);
      return { left: [style.borderLeftWidth, style.borderLeftColor], right: [style.borderRightWidth, style.borderRightColor] };
    });
    expect(bar[dir]).toEqual(['3px', 'rgb(34, 211, 238)']);
    expect(bar[dir === 'left' ? 'right' : 'left'][1]).not.toBe('rgb(34, 211, 238)');

    // Every icon draws something: a broken path draws nothing and is silently empty.
    const blank = await page.locator('.card .tag svg.i').evaluateAll((icons) =>
      icons.filter((svg) => { const box = (svg as SVGGraphicsElement).getBBox(); return box.width < 4 || box.height < 4; })
        .map((svg) => svg.parentElement!.title));
    expect(blank).toEqual([]);

    // The shell's text size scales the whole page, fixed pixel sizes included.
    // The side bar still fits the window height, so sign-out stays in reach.
    const side = () => page.locator('.side').evaluate((bar) => [bar.getBoundingClientRect().width, bar.getBoundingClientRect().height]);
    expect(await side()).toEqual([248, 800]);
    await page.evaluate(() => document.documentElement.style.setProperty('--zoom', '1.5'));
    expect(await side()).toEqual([372, 800]);
    await page.evaluate(() => document.documentElement.style.removeProperty('--zoom'));

    const cases = [
      { width: 1280, side: 'flex', bottom: 'none', table: 'table-cell' },
      { width: 900, side: 'flex', bottom: 'none', table: 'table-cell' },
      { width: 899, side: 'none', bottom: 'grid', table: 'table-cell' },
      { width: 640, side: 'none', bottom: 'grid', table: 'table-cell' },
      { width: 639, side: 'none', bottom: 'grid', table: 'flex' },
      { width: 390, side: 'none', bottom: 'grid', table: 'flex' },
    ];
    for (const { width, side, bottom, table } of cases) {
      await page.setViewportSize({ width, height: 844 });
      expect({ width, side: await display(page, '.side'), bottom: await display(page, '.bottom'), cell: await display(page, 'table.rt td') })
        .toEqual({ width, side, bottom, cell: table });
      expect(await spillsSideways(page), `spills sideways at ${width}px`).toBe(false);
    }
    // As cards, each cell carries its column's label and the header row is gone.
    await expect(page.locator('table.rt thead')).toBeHidden();
    const label = await page.locator('table.rt tbody td').first().evaluate((cell) => getComputedStyle(cell, '::before').content);
    expect(label).toBe(`"${await page.locator('table.rt tbody td').first().getAttribute('data-l')}"`);
  });
}

test('themes swap every token at once and paper prints black on white in both', async ({ page }) => {
  await openGallery(page, 'theme=dark&lang=ar');
  const looks = () => page.evaluate(() => {
    const root = getComputedStyle(document.documentElement);
    const of = (selector: string) => getComputedStyle(document.querySelector(selector)!);
    return {
      tokens: ['--bg', '--card', '--ink', '--mute', '--line'].map((name) => root.getPropertyValue(name).trim()),
      page: of('body').backgroundColor,
      paper: ['.receipt', '.labels > .label', '.qrbox'].map((selector) => [of(selector).backgroundColor, of(selector).color]),
    };
  });
  const dark = await looks();
  expect(dark.tokens).toEqual(['#060A17', '#0E1630', '#F3F6FF', '#A7B2CC', 'rgba(148, 170, 230, .16)']);
  expect(dark.page).toBe('rgb(6, 10, 23)');
  await page.evaluate(() => { document.documentElement.dataset.theme = 'light'; });
  const light = await looks();
  expect(light.tokens).toEqual(['#F3F6FE', '#FFFFFF', '#101828', '#4A5677', 'rgba(16, 32, 80, .12)']);
  expect(light.page).toBe('rgb(243, 246, 254)');
  const blackOnWhite = ['rgb(255, 255, 255)', 'rgb(0, 0, 0)'];
  expect([...dark.paper, ...light.paper]).toEqual(Array(6).fill(blackOnWhite));

  await page.evaluate(() => { document.documentElement.dataset.theme = 'dark'; });
  await page.emulateMedia({ media: 'print' });
  for (const selector of ['.side', '.top', '.bottom', '#toast', '.noprint']) await expect(page.locator(selector).first()).toBeHidden();
  await expect(page.locator('.receipt')).toBeVisible();
  const printed = await page.evaluate(() => ({
    page: getComputedStyle(document.body).backgroundColor,
    ink: getComputedStyle(document.querySelector('.kpi .label')!).color,
    staff: [getComputedStyle(document.querySelector('.staffcard')!).backgroundColor, getComputedStyle(document.querySelector('.staffcard')!).color],
    labelsPerRow: getComputedStyle(document.querySelector('.labels')!).gridTemplateColumns.split(' ').length,
  }));
  expect(printed).toEqual({ page: 'rgb(255, 255, 255)', ink: 'rgb(51, 51, 51)', staff: blackOnWhite, labelsPerRow: 3 });
});

test('axe finds nothing critical in either theme', async ({ page }) => {
  for (const query of ['theme=dark&lang=ar', 'theme=light&lang=en']) {
    await openGallery(page, query);
    const { violations } = await new AxeBuilder({ page }).analyze();
    const serious = violations.filter((v) => v.impact === 'serious').map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    test.info().annotations.push({ type: `axe serious (${query})`, description: serious.join(' | ') || 'none' });
    expect(violations.filter((v) => v.impact === 'critical').map((v) => v.id), query).toEqual([]);
  }
});
