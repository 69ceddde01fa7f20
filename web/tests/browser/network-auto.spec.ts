// The desktop program leads the automatic shop network: started from its
// own settings card, it elects itself, its hub serves the page to two
// phones that join by its link, and it seals their sales. Pulled from the
// wall while a phone sells, it comes back by itself and seals the waiting
// sale exactly once. The desktop sells too: its own sales reach the phones
// as they are sealed.
import { expect, test } from '@playwright/test';
import type { Browser, Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { CHROMIUM_ARGS } from './chromium.ts';
import { CAPTAIN_MODE, Desktop } from './desktop.ts';
import { namespace } from './netns.ts';
import { open, storage } from './steps.ts';

const HUB_HOST = 'shop-hub.test';
const CHOCOLATE = '6221000000010';
const lab = namespace('auto');

test.use({
  launchOptions: {
    executablePath: lab.chromium,
    args: [...CHROMIUM_ARGS.filter((a) => !a.startsWith('--host-resolver-rules=')), `--host-resolver-rules=MAP ${HUB_HOST} 127.0.0.1`],
  },
});

let home = '';
let desktop: Desktop;

test.beforeAll(() => {
  lab.add();
  home = mkdtempSync(path.join(tmpdir(), 'qv-desktop-'));
  desktop = new Desktop(lab.name, home);
});

test.afterAll(() => {
  desktop.kill();
  lab.remove();
  rmSync(home, { recursive: true, force: true });
});

const CAPTAIN_AWAY = 'القبطان مش في الشبكة دلوقتي — العملية مستنية وهتتبعت أول ما يرجع';

// The owner's first start on the desktop: account, trade, sample goods, a
// manager for the phones, then the shop network with a new code.
async function setUpCaptain(): Promise<{ pin: string; staffCode: string }> {
  await desktop.enterAsNewOwner();
  await desktop.open('home');
  await desktop.click('[data-a=seed]');
  await desktop.until("/Sample shop is ready|المحل التجريبي جاهز/.test(document.querySelector('#toast')?.textContent ?? '')");
  await desktop.open('setup');
  await desktop.fill('#st-name', 'Mona');
  await desktop.fill('#st-role', 'manager');
  await desktop.click('[data-a=staffAdd]');
  await desktop.until("document.querySelector('[data-testid=staff-code] .code')");
  const staffCode = (await desktop.text('[data-testid=staff-code] .code')).replace(/\s/g, '');
  await desktop.click('[data-a=netLead]');
  await desktop.until(`document.querySelector('[data-testid=net-mode]')?.textContent === ${JSON.stringify(CAPTAIN_MODE)}`, 20_000);
  await desktop.until("document.querySelector('[data-testid=net-online]')?.dataset.online === 'true'");
  return { pin: await desktop.text('[data-testid=net-code]'), staffCode };
}

async function joinPhone(browser: Browser, pin: string): Promise<Page> {
  const phone = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
  await phone.goto(`http://${HUB_HOST}:4790/?pin=${pin}`);
  await expect(phone.getByTestId('member-status')).toBeVisible();
  return phone;
}

// Every waiting device, each by its own button.
async function approveAll(count: number): Promise<void> {
  await desktop.open('setup');
  await desktop.until(`document.querySelectorAll('[data-a=netApprove]').length === ${count}`, 30_000);
  for (let i = 0; i < count; i++) {
    await desktop.click('[data-a=netApprove]');
    await desktop.until(`document.querySelectorAll('[data-a=netApprove]').length === ${count - i - 1}`);
  }
}

async function sell(phone: Page): Promise<void> {
  await open(phone, 'sell');
  await phone.fill('#scan', CHOCOLATE);
  await phone.press('#scan', 'Enter');
  await phone.click('[data-a=payExact]');
}

interface Log {
  count: number;
  hash: string;
  sales: string[];
}

// Straight from the program's own database file.
function desktopLog(): Log {
  const db = path.join(home, 'data', 'Qorvana', 'qorvana.sqlite3');
  const read = `import json, sqlite3, sys
db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)
print(json.dumps([dict(opId=o, hash=h, type=json.loads(b)['type']) for o, h, b in db.execute('SELECT op_id, hash, body FROM events ORDER BY seq')]))`;
  const rows = JSON.parse(execFileSync('python3', ['-c', read, db], { encoding: 'utf8' })) as { opId: string; hash: string; type: string }[];
  return { count: rows.length, hash: rows.at(-1)?.hash ?? '', sales: rows.filter((r) => r.type === 'sale').map((r) => r.opId) };
}

async function phoneLog(phone: Page): Promise<{ count: number; hash: string }> {
  const shown = await storage(phone);
  return { count: Number(shown.count), hash: shown.hash };
}

test('the desktop program leads the shop network, seals two phones sales once each, and seals a waiting one after a power cut', async ({ browser }) => {
  test.setTimeout(300_000);
  desktop.start();
  const { pin, staffCode } = await setUpCaptain();

  const phones = [await joinPhone(browser, pin), await joinPhone(browser, pin)];
  await approveAll(2);
  for (const phone of phones) {
    await expect(phone.getByTestId('member-status')).toHaveText('متصل بجهاز القبطان · صاحب المحل بيدخل من هناك', { timeout: 30_000 });
    await phone.fill('#scode', staffCode);
    await phone.click('[data-a=loginStaff]');
  }
  for (const phone of phones) {
    await sell(phone);
    await expect(phone.getByTestId('receipt-heading')).toBeVisible();
  }
  await desktop.open('sell');
  await desktop.fill('#scan', CHOCOLATE);
  await desktop.press('#scan', 'Enter');
  await desktop.until("document.querySelector('[data-a=payExact]')");
  await desktop.click('[data-a=payExact]');
  await desktop.until("document.querySelector('[data-testid=receipt-heading]')");

  const sealed = desktopLog();
  for (const phone of phones) await expect.poll(() => phoneLog(phone)).toEqual({ count: sealed.count, hash: sealed.hash });
  expect(sealed.sales.length).toBe(3);
  expect(new Set(sealed.sales).size).toBe(3);

  // The plug is pulled; the phone's sale waits in its outbox.
  desktop.kill();
  const [first, second] = phones;
  await open(first, 'setup');
  await expect(first.getByTestId('net-online')).toHaveAttribute('data-online', 'false');
  await sell(first);
  await expect(first.locator('#toast')).toHaveText(CAPTAIN_AWAY);
  await open(first, 'setup');
  await expect(first.getByTestId('net-outbox')).toHaveText('1');

  // Back on: the program leads again by itself and seals the sale once.
  desktop.start();
  await expect(first.getByTestId('net-outbox')).toHaveText('0', { timeout: 90_000 });
  const after = desktopLog();
  expect(after.count).toBe(sealed.count + 1);
  expect(after.sales.length).toBe(sealed.sales.length + 1);
  expect(after.sales.length).toBe(new Set(after.sales).size);
  for (const phone of [first, second]) await expect.poll(() => phoneLog(phone), { timeout: 30_000 }).toEqual({ count: after.count, hash: after.hash });
});
