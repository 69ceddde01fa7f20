// A phone joins the shop network by the captain's link through a real hub:
// it waits for the owner's approval, catches up with the captain's log,
// signs a staff member in and rings up a sale that the captain seals.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { BUILD } from './native-tree.ts';
import { approveDevice, HUB_HOST, joinRequests, openShopCaptain, useHub } from './shop-hub.ts';
import { open } from './steps.ts';

const PICTURES = path.join(BUILD, 'web', 'pictures');
const HUB_IP = `127.${40 + (process.pid % 200)}.0.1`;
const PIN = 'JRNY2345';
const CHOCOLATE = '6221000000010';

useHub(HUB_IP, PIN);

interface CaptainLog {
  count: number;
  hash: string;
  last: { type: string; seq: number };
}

const captainLog = (page: Page) =>
  page.evaluate((): CaptainLog => {
    const app = (window as unknown as { qvApp: { model: { ledger: { count: number; lastHash: string } }; core: { call(n: string, a: object): { value: { type: string; seq: number }[] } } } }).qvApp;
    const events = app.core.call('events', {}).value;
    return { count: app.model.ledger.count, hash: app.model.ledger.lastHash, last: events.at(-1)! };
  });

async function cardPicture(page: Page, name: string, width: number, height: number): Promise<void> {
  await page.setViewportSize({ width, height });
  const card = page.getByTestId('network');
  await card.scrollIntoViewIfNeeded();
  await card.screenshot({ path: path.join(PICTURES, `network-card-${name}-${width}.png`) });
}

test('a phone joins by the captain link, waits for approval and has its sale sealed by the captain', async ({ browser }) => {
  test.setTimeout(120_000);
  await mkdir(PICTURES, { recursive: true });
  const { captain, staffCode } = await openShopCaptain(browser, HUB_IP, PIN);

  // The phone: the insecure origin of the hub, the code in the link.
  const phone = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
  await phone.goto(`http://${HUB_HOST}:4790/?pin=${PIN.toLowerCase()}`);
  await expect(phone.getByTestId('member-status')).toBeVisible();
  expect(phone.url()).toBe(`http://${HUB_HOST}:4790/`);

  // A device the ledger does not know is asked about once, then let in.
  await expect.poll(async () => (await joinRequests(captain)).length).toBe(1);
  const [{ device }] = await joinRequests(captain);
  await approveDevice(captain, device, 'Phone');
  const before = await captainLog(captain);

  // It asks again by itself and comes back with the captain's log and staff.
  await expect(phone.getByTestId('member-status')).toHaveText('متصل بجهاز القبطان · صاحب المحل بيدخل من هناك', { timeout: 30_000 });
  await expect(phone.getByTestId('staff-sign-in')).toBeVisible();
  await phone.fill('#scode', staffCode);
  await phone.click('[data-a=loginStaff]');
  await open(phone, 'sell');
  await phone.fill('#scan', CHOCOLATE);
  await phone.press('#scan', 'Enter');
  await phone.click('[data-a=payExact]');

  await expect(phone.getByTestId('receipt-heading')).toContainText(`#${before.count + 1}`);
  const after = await captainLog(captain);
  expect(after.count).toBe(before.count + 1);
  expect(after.last.type).toBe('sale');

  // The phone holds the captain's log as it is, and nothing waits to go out.
  await open(phone, 'setup');
  const card = phone.getByTestId('network');
  await expect(card.getByTestId('net-online')).toHaveAttribute('data-online', 'true');
  await expect(card.getByTestId('net-outbox')).toHaveText('0');
  await expect(card.getByTestId('net-link')).toHaveText(`http://${HUB_HOST}:4790/?pin=${PIN}`);
  await expect(card.locator('.qrbox svg')).toBeVisible();
  await expect(phone.getByTestId('storage').getByTestId('count')).toHaveText(String(after.count));
  await expect(phone.getByTestId('storage').getByTestId('hash')).toHaveText(after.hash);

  await cardPicture(phone, 'ar-dark', 1280, 800);
  await cardPicture(phone, 'ar-dark', 390, 844);
  await phone.click('[data-a=lang]');
  await phone.click('[data-a=theme]');
  await cardPicture(phone, 'en-light', 390, 844);
  await cardPicture(phone, 'en-light', 1280, 800);

  // Clearing this device's books takes the captain's back whole: the page
  // comes again holding nothing, says hello from the start and catches up.
  const hellos: number[] = [];
  phone.on('websocket', (ws) =>
    ws.on('framesent', ({ payload }) => {
      const m = JSON.parse(String(payload)) as { t: string; seq: number };
      if (m.t === 'hello') hellos.push(m.seq);
    }),
  );
  phone.once('dialog', (dialog) => void dialog.accept());
  await phone.click('[data-a=netWipe]');
  await expect(phone.getByTestId('staff-sign-in')).toBeVisible({ timeout: 30_000 });
  expect(hellos[0]).toBe(0);
  await phone.fill('#scode', staffCode);
  await phone.click('[data-a=loginStaff]');
  await open(phone, 'setup');
  await expect(phone.getByTestId('storage').getByTestId('count')).toHaveText(String(after.count));
  await expect(phone.getByTestId('storage').getByTestId('hash')).toHaveText(after.hash);

  // Leaving makes it a device alone again, offering to join by address.
  await phone.click('[data-a=netStop]');
  await expect(card.getByTestId('net-mode')).toHaveText('This device works alone and seals its own operations');
  await expect(card.locator('#net-url')).toBeVisible();
});
