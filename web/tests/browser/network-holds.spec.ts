// Two tills and a phone on the shop network through a real hub: a sale open
// on one till is finished on the other and recorded once, the first till
// drops its copy by itself, and the phone's scans land in the chosen till
// or the captain's.
import { expect, test } from '@playwright/test';
import type { Browser, Page } from '@playwright/test';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { BUILD } from './native-tree.ts';
import { approveDevice, HUB_HOST, joinRequests, openShopCaptain, useHub } from './shop-hub.ts';
import { bigValue, open } from './steps.ts';

const PICTURES = path.join(BUILD, 'web', 'pictures');
const HUB_IP = '127.0.0.23';
const PIN = 'TILL2345';
const CHOCOLATE = '6221000000010';
const WATER = '6221000000027';

useHub(HUB_IP, PIN);

type QvWindow = { qvApp: { submit(command: object): Promise<unknown> } };

const deviceId = async (page: Page): Promise<string> => (await page.evaluate(() => JSON.parse(localStorage.getItem('qv.device') ?? 'null'))) as string;

async function joinByLink(browser: Browser): Promise<{ page: Page; device: string }> {
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
  await page.goto(`http://${HUB_HOST}:4790/?pin=${PIN}`);
  await expect(page.getByTestId('member-status')).toBeVisible();
  return { page, device: await deviceId(page) };
}

async function signIn(page: Page, staffCode: string): Promise<void> {
  await expect(page.getByTestId('staff-sign-in')).toBeVisible({ timeout: 30_000 });
  await page.fill('#scode', staffCode);
  await page.click('[data-a=loginStaff]');
}

async function scan(page: Page, code: string): Promise<void> {
  await page.fill('#scan', code);
  await page.press('#scan', 'Enter');
}

interface PowerEntry { opId: string; what: string; from?: string }

test('a sale open on one till is finished on another and recorded once; a phone scans into a till and into the captain', async ({ browser }) => {
  test.setTimeout(180_000);
  await mkdir(PICTURES, { recursive: true });
  const { captain, staffCode } = await openShopCaptain(browser, HUB_IP, PIN);
  const devices = { 'Till A': await joinByLink(browser), 'Till B': await joinByLink(browser), Phone: await joinByLink(browser) };
  await expect.poll(async () => (await joinRequests(captain)).length).toBe(3);
  for (const [name, { device }] of Object.entries(devices)) await approveDevice(captain, device, name);
  const [a, b, phone] = [devices['Till A'].page, devices['Till B'].page, devices.Phone.page];
  // Till A also shows the kitchen board (this device's own choice of
  // screens); it opens again and finds its captain by itself.
  await a.evaluate(() => {
    const settings = JSON.parse(localStorage.getItem('qv.settings') ?? '{}') as { sections?: object };
    localStorage.setItem('qv.settings', JSON.stringify({ ...settings, sections: { ...settings.sections, kitchen: true } }));
  });
  await a.reload();
  await expect(a.getByTestId('member-status')).toBeVisible();
  for (const page of [a, b, phone]) await signIn(page, staffCode);

  // Till A rings up two lines; till B sees that sale open there.
  await open(a, 'sell');
  await scan(a, CHOCOLATE);
  await scan(a, CHOCOLATE);
  await scan(a, WATER);
  await expect(a.getByTestId('line')).toHaveCount(2);
  await expect.poll(async () => (await bigValue<{ lines: unknown[] }>(a, 'qv.hold'))?.lines.length).toBe(2);
  const { opId } = (await bigValue<{ opId: string }>(a, 'qv.hold'))!;
  await open(b, 'sell');
  const elsewhere = b.getByTestId('open-elsewhere');
  await expect(elsewhere).toContainText('فواتير مفتوحة على أجهزة تانية');
  await expect(elsewhere).toContainText('Mona · 2 صنف');
  await elsewhere.screenshot({ path: path.join(PICTURES, 'open-elsewhere-ar-dark-1280.png') });

  // Till B takes it over and is paid.
  await elsewhere.locator('[data-a=holdTake]').click();
  await expect(b.locator('#pay-cash')).toBeFocused();
  await expect(b.getByTestId('line')).toHaveCount(2);
  await b.click('[data-a=payQuick][data-amount=due]');
  await b.click('[data-a=payConfirm]');
  await expect(b.getByTestId('receipt-heading')).toBeVisible();
  expect((await bigValue<PowerEntry[]>(b, 'qv.powerLog'))![0]).toMatchObject({ opId, what: 'took', from: 'Mona' });

  // Till A's next draw finds it sealed: its copy is cancelled and logged.
  await expect(a.locator('#toast')).toHaveText('الفاتورة دي اتسجّلت من جهاز تاني وقت الانقطاع، فاتلغت هنا واتكتبت في سجل الكهربا');
  await expect(a.getByTestId('line')).toHaveCount(0);
  expect((await bigValue<PowerEntry[]>(a, 'qv.powerLog'))![0]).toMatchObject({ opId, what: 'sealed-elsewhere' });
  const sealed = await captain.evaluate(
    (id) => (window as unknown as { qvApp: { core: { call(n: string, a: object): { value: { opId: string; type: string }[] } } } }).qvApp.core.call('events', {}).value.filter((e) => e.opId === id),
    opId,
  );
  expect(sealed.map((e) => e.type)).toEqual(['sale']);
  await expect(b.getByTestId('open-elsewhere')).toHaveCount(0);

  // The phone has no camera on the shop's plain http: it types a code for till B.
  await phone.setViewportSize({ width: 390, height: 844 });
  await open(phone, 'scanner');
  await expect(phone.getByTestId('camera-unavailable')).toHaveText('الكاميرا مش متاحة');
  await phone.selectOption('#scan-to', { label: 'Till B' });
  await phone.fill('#scan-code', WATER);
  await phone.press('#scan-code', 'Enter');
  await expect(phone.getByTestId('scanned')).toContainText('✓');
  await phone.screenshot({ path: path.join(PICTURES, 'scanner-typed-ar-dark-390.png') });
  await expect(phone.getByTestId('sale-lines')).toHaveCount(0);
  await expect(b.getByTestId('line')).toHaveCount(1);
  await expect(a.getByTestId('line')).toHaveCount(0);
  // The captain's own till takes the codes sent to the main PC.
  await phone.selectOption('#scan-to', '');
  await phone.fill('#scan-code', CHOCOLATE);
  await phone.press('#scan-code', 'Enter');
  await expect(captain.getByTestId('line')).toHaveCount(1);
  await expect(b.getByTestId('line')).toHaveCount(1);

  // An order sent from the captain shows on till A's kitchen board with
  // nobody touching till A: the board redraws on every sealed event.
  await open(a, 'kitchen');
  await expect(a.getByTestId('ticket')).toHaveCount(0);
  const sku = await captain.evaluate(() => (window as unknown as { qvApp: { model: { products: { sku: string }[] } } }).qvApp.model.products[0].sku);
  await captain.evaluate(
    (dish) => (window as unknown as QvWindow).qvApp.submit({ type: 'ticketOpen', ticket: { id: 'K1', kind: 'take', lines: [{ sku: dish, qty: 1000 }] } }),
    sku,
  );
  await expect(a.getByTestId('ticket')).toHaveCount(1);
  await expect(a.getByTestId('ticket')).toContainText('تيك أواي');
});
