// The real hub for the shop-network journeys. A page is a hub's when it
// comes from port 4790, so each journey runs its hub on a loopback address
// of its own, named like a captain on the shop's LAN.
import { spawn } from 'node:child_process';
import type { ChildProcess } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { expect, test } from '@playwright/test';
import type { Browser, LaunchOptions, Page } from '@playwright/test';
import { CHROMIUM, CHROMIUM_ARGS, INSECURE_HOST, SECURE } from './chromium.ts';
import { NATIVE } from './native-tree.ts';
import { enterAsNewOwner, loadSampleShop, open } from './steps.ts';

const HUB = path.join(NATIVE, 'host', 'captain', 'qorvana-hub');
export const HUB_HOST = 'shop-hub.test';

// The browser resolves the hub's name to that journey's address.
export function hubLaunchOptions(ip: string): LaunchOptions {
  return {
    executablePath: CHROMIUM,
    args: [...CHROMIUM_ARGS.filter((a) => !a.startsWith('--host-resolver-rules=')), `--host-resolver-rules=MAP ${INSECURE_HOST} 127.0.0.1, MAP ${HUB_HOST} ${ip}`],
  };
}

// Resolves once the hub says it listens.
export async function startHub(ip: string, pin: string): Promise<ChildProcess> {
  if (!existsSync(HUB)) throw new Error(`no hub at ${HUB}: run scripts/build hub`);
  const hub = spawn(HUB, ['--pin', pin, '--listen', ip, '--port', '4790'], { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise<void>((resolve, reject) => {
    let said = '';
    hub.stdout!.on('data', (chunk) => {
      said += String(chunk);
      if (said.includes('listening')) resolve();
    });
    hub.on('exit', (code) => reject(new Error(`hub ended (${code}): ${said}`)));
  });
  return hub;
}

// The file's journeys run against one hub of their own, up before the first
// and stopped after the last.
export function useHub(ip: string, pin: string): void {
  test.use({ launchOptions: hubLaunchOptions(ip) });
  let hub: ChildProcess | undefined;
  test.beforeAll(async () => {
    hub = await startHub(ip, pin);
  });
  // A clean exit on SIGTERM: under the sanitizers a leak or a fault found
  // at shutdown makes it non-zero.
  test.afterAll(async () => {
    if (!hub || hub.exitCode !== null) return;
    const ended = new Promise<number | null>((resolve) => hub!.once('exit', (code) => resolve(code)));
    hub.kill('SIGTERM');
    expect(await ended).toBe(0);
  });
}

export const captainSocket = (ip: string, pin: string): string => `ws://${ip}:4790/ws?role=captain&pin=${pin}`;

// The harness page hands its App to the test (evaluated in the page, so spelt out there).
type QvWindow = { qvApp: { kvGet<T>(key: string, fallback: T): T; submit(command: object): Promise<unknown> } };

// The owner's PC leading the shop through the hub: the sample shop, a
// manager whose code signs in on the other devices, and the captain started.
export async function openShopCaptain(browser: Browser, ip: string, pin: string): Promise<{ captain: Page; staffCode: string }> {
  const captain = await (await browser.newContext()).newPage();
  await captain.goto(`${SECURE}/harness/shop.html`);
  await enterAsNewOwner(captain);
  await loadSampleShop(captain);
  await open(captain, 'setup');
  await captain.fill('#st-name', 'Mona');
  await captain.selectOption('#st-role', 'manager');
  await captain.click('[data-a=staffAdd]');
  const staffCode = (await captain.locator('[data-testid=staff-code] .code').textContent())!.replace(/\s/g, '');
  await captain.evaluate((url) => (window as unknown as { qvLeadShop(u: string): void }).qvLeadShop(url), captainSocket(ip, pin));
  return { captain, staffCode };
}

// The devices that asked to join, in the order they asked.
export const joinRequests = (captain: Page): Promise<{ device: string }[]> => captain.evaluate(() => (window as unknown as QvWindow).qvApp.kvGet('qv.joins', []));

// The owner approves a device by recording it in the ledger.
export async function approveDevice(captain: Page, device: string, name: string): Promise<void> {
  await captain.evaluate(([id, as]) => (window as unknown as QvWindow).qvApp.submit({ type: 'deviceJoin', deviceId: id, name: as }), [device, name]);
}
