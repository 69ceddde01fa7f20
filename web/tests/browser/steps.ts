// Steps of the page every journey takes: making the owner on a new device,
// signing in again after a reload, opening a section.
import { expect } from '@playwright/test';
import type { Page } from '@playwright/test';

export const OWNER = { user: 'owner', password: 'shop2026pass' };

// The owner's account on a new device, then the first-run question.
export async function enterAsNewOwner(page: Page, trade = 'grocery'): Promise<void> {
  await createOwner(page);
  await answerFirstRun(page, trade);
}

export async function createOwner(page: Page, email = ''): Promise<void> {
  await expect(page.getByTestId('owner-create')).toBeVisible();
  // The form shows while the device still registers itself through the
  // write gate, which ignores clicks while it saves: "Start" waits for that.
  await page.waitForFunction(() => (window as unknown as { qorvanaReady?: boolean }).qorvanaReady);
  if (email) await page.fill('#oemail', email);
  await page.fill('#ouser', OWNER.user);
  await page.fill('#opass', OWNER.password);
  await page.fill('#opass2', OWNER.password);
  await page.click('[data-a=setOwner]');
}

// The question shows only on a ledger still empty.
export async function answerFirstRun(page: Page, trade: string): Promise<void> {
  const start = page.getByTestId('start');
  const frame = page.locator('.frame');
  await expect(start.or(frame)).toBeVisible();
  if (await start.isVisible()) {
    await page.click(`[data-trade=${trade}]`);
    await page.click('[data-a=tradeSave]');
  }
  await expect(frame).toBeVisible();
}

export async function signIn(page: Page): Promise<void> {
  await expect(page.getByTestId('owner-sign-in')).toBeVisible();
  await page.fill('#ouser', OWNER.user);
  await page.fill('#opass', OWNER.password);
  await page.click('[data-a=loginAdmin]');
  await expect(page.locator('.frame')).toBeVisible();
}

// Through the side bar on a wide screen, the "More" sheet on a narrow one,
// opening the navigation group that holds the section.
export async function open(page: Page, key: string): Promise<void> {
  let nav = page.locator('.side');
  if (!(await nav.isVisible())) {
    await page.click('.bottom [data-a=more]');
    nav = page.locator('.more-sheet');
  }
  const button = nav.locator(`.nav[data-go=${key}]`);
  if (!(await button.isVisible())) await nav.locator(`details.group:has([data-go=${key}]) > summary`).click();
  await button.click();
}

// The ledger's figures as the settings page's storage card shows them.
export async function storage(page: Page): Promise<{ kind: string; count: string; hash: string }> {
  await open(page, 'setup');
  const card = page.getByTestId('storage');
  await expect(card).toBeVisible();
  return {
    kind: (await card.getByTestId('kind').getAttribute('data-kind'))!,
    count: (await card.getByTestId('count').textContent())!.trim(),
    hash: (await card.getByTestId('hash').textContent())!.trim(),
  };
}

export async function loadSampleShop(page: Page): Promise<void> {
  await open(page, 'home');
  await page.click('[data-a=seed]');
  await expect(page.locator('#toast')).toHaveText(/المحل التجريبي جاهز|Sample shop is ready/);
}

// A value the device keeps in IndexedDB (its open sale, the power log), kept there as JSON text.
export const bigValue = <T>(page: Page, key: string): Promise<T | null> =>
  page.evaluate(
    (k) =>
      new Promise<T | null>((resolve, reject) => {
        const open = indexedDB.open('qorvana-device');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction('kv').objectStore('kv').get(k);
          get.onsuccess = () => resolve(JSON.parse(get.result ?? 'null'));
          get.onerror = () => reject(get.error);
        };
      }),
    key,
  );

// A staff member added on the settings page; the six-digit code shown once.
export async function addStaff(page: Page, name: string, role: string): Promise<string> {
  const rows = page.getByTestId('staff-row');
  const before = await rows.count();
  await page.fill('#st-name', name);
  await page.selectOption('#st-role', role);
  await page.click('[data-a=staffAdd]');
  // The card then shows this member's code, not the one added before.
  await expect(rows).toHaveCount(before + 1);
  return (await page.getByTestId('staff-code').locator('.code').textContent())!.replace(/\s/g, '');
}

export async function signInStaff(page: Page, code: string): Promise<void> {
  await page.click('.side [data-a=signOut]');
  await page.fill('#scode', code);
  await page.click('[data-a=loginStaff]');
  await expect(page.locator('.frame')).toBeVisible();
}

// The back-office screens show in the accountant's mode, kept per device.
export async function showEveryScreen(page: Page): Promise<void> {
  await open(page, 'setup');
  await page.click('[data-a=modeSet][data-mode=acct]');
}
