// Which store a page gets, and that a second window never gets an empty one.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { BARE, openHarness } from './harness.ts';
import { enterAsNewOwner, storage } from './steps.ts';

declare const qv: any;

const QUICK = { timeoutMs: 1000, tries: 2, pauseMs: 200 };

async function openAndFill(page: Page, count: number): Promise<void> {
  await openHarness(page, SECURE);
  await page.evaluate(async ([bareText, count]) => {
    const bare = eval(bareText);
    const store = await qv.openEventStore({ workerUrl: qv.workerUrl });
    if (store.kind !== 'sqlite-opfs') throw new Error(store.kind);
    await store.append(Array.from({ length: count }, (_, i) => bare(i + 1)));
    Object.assign(window, { held: store });
  }, [BARE, count] as const);
}

test('a second page of the same profile ends in BUSY and leaves the first one whole', async ({ context }) => {
  const first = await context.newPage();
  await openAndFill(first, 3);

  const second = await context.newPage();
  await openHarness(second, SECURE);
  const refused = await second.evaluate(async (quick) => {
    try {
      const store = await qv.openEventStore({ workerUrl: qv.workerUrl, ...quick });
      return `opened ${store.kind}`;
    } catch (e: any) {
      return `${e.code}|${e.message}`;
    }
  }, QUICK);
  expect(refused).toBe('BUSY|BUSY: the device ledger is open elsewhere or locked');

  // The first window's pool was neither removed nor reinitialised.
  const firstAfter = await first.evaluate(async (bareText) => {
    const bare = eval(bareText);
    const store = (window as any).held;
    await store.append([bare(4)]);
    return (await store.load()).map((e: { seq: number }) => e.seq);
  }, BARE);
  expect(firstAfter).toEqual([1, 2, 3, 4]);

  // The first page's own screen says so too, with its way out.
  const screen = await context.newPage();
  await screen.goto(`${SECURE}/?storeTimeoutMs=1000&storeTries=1`);
  await expect(screen.getByTestId('busy')).toContainText('الدفتر مفتوح في نافذة تانية أو لسه بيتقفل');
  await expect(screen.getByTestId('busy').getByRole('button')).toHaveText('جرّب تاني');

  await first.close();
  const third = await context.newPage();
  await openHarness(third, SECURE);
  const reopened = await third.evaluate(async () => {
    const store = await qv.openEventStore({ workerUrl: qv.workerUrl });
    return [store.kind, (await store.load()).length];
  });
  expect(reopened).toEqual(['sqlite-opfs', 4]);
});

// Init scripts take facilities away before the page's own script runs.
const FALLBACKS = [
  { name: 'no private file system', remove: ['getDirectory'], kind: 'indexeddb' },
  { name: 'no private file system and no IndexedDB', remove: ['getDirectory', 'indexedDB'], kind: 'memory' },
  { name: 'no background worker', remove: ['Worker'], kind: 'indexeddb' },
];

function removeFacilities(names: string[]): void {
  for (const name of names) {
    if (name === 'getDirectory') delete (StorageManager.prototype as any).getDirectory;
    else Object.defineProperty(window, name, { value: undefined, configurable: true });
  }
}

for (const { name, remove, kind } of FALLBACKS) {
  test(`with ${name} the page opens the ${kind} store`, async ({ page }) => {
    await page.addInitScript(removeFacilities, remove);
    await page.goto(`${SECURE}/`);
    await enterAsNewOwner(page);
    expect(await storage(page)).toMatchObject({ kind, count: '1' });
    if (kind === 'memory') {
      await expect(page.getByTestId('memory')).toContainText('الجهاز ده مش بيسمح بالحفظ');
      await expect(page.getByTestId('save')).toHaveText('مش بيحفظ');
    }
  });
}

test('a pool left by an earlier run that cannot be reached now is BUSY, never a fresh store', async ({ context }) => {
  const earlier = await context.newPage();
  await openAndFill(earlier, 2);
  await earlier.close();

  const page = await context.newPage();
  await page.addInitScript(removeFacilities, ['Worker']);
  await openHarness(page, SECURE);
  const outcome = await page.evaluate(async () => {
    try {
      return `opened ${(await qv.openEventStore({ workerUrl: qv.workerUrl })).kind}`;
    } catch (e: any) {
      return e.code;
    }
  });
  expect(outcome).toBe('BUSY');
});
