// Three desktop programs on one shop LAN with the same shop code elect one
// captain through their beacons: the first to start the network leads and
// the others follow it; when it is switched off one of the two others
// takes over by itself. Their books differ (each began alone), so the
// followers wait for the owner's approval; the election does not care.
import { expect, test } from '@playwright/test';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { CAPTAIN_MODE, Desktop, MEMBER_MODE } from './desktop.ts';
import { shopLan } from './netns.ts';

const lan = shopLan('elect', 3);
let homes: string[] = [];
let pcs: Desktop[] = [];

test.beforeAll(() => {
  lan.add();
  homes = lan.pcs.map(() => mkdtempSync(path.join(tmpdir(), 'qv-elect-')));
  pcs = lan.pcs.map((ns, i) => new Desktop(ns, homes[i]));
});

test.afterAll(() => {
  for (const pc of pcs) pc.kill();
  lan.remove();
  for (const home of homes) rmSync(home, { recursive: true, force: true });
});

const modes = (among: Desktop[]) => Promise.all(among.map((pc) => pc.text('[data-testid=net-mode]')));

test('three PCs with one shop code elect one captain, and another takes over when it goes off', async () => {
  test.setTimeout(300_000);
  for (const pc of pcs) {
    pc.start();
    await pc.enterAsNewOwner();
    await pc.open('setup');
  }
  const [first, ...others] = pcs;
  await first.click('[data-a=netLead]');
  await first.until(`document.querySelector('[data-testid=net-mode]')?.textContent === ${JSON.stringify(CAPTAIN_MODE)}`, 30_000);
  const pin = await first.text('[data-testid=net-code]');
  // Phones join by the captain's address on the shop LAN.
  await first.until("document.querySelector('[data-testid=net-join] .qrbox svg')");
  expect(await first.text('[data-testid=net-link]')).toBe(`http://10.77.0.1:4790/?pin=${pin}`);
  for (const pc of others) {
    await pc.fill('#net-code', pin.toLowerCase());
    await pc.click('[data-a=netCode]');
  }
  await expect.poll(() => modes(pcs), { timeout: 30_000 }).toEqual([CAPTAIN_MODE, MEMBER_MODE, MEMBER_MODE]);
  // A settled leader stays for round after round.
  await new Promise((resolve) => setTimeout(resolve, 6000));
  expect(await modes(pcs)).toEqual([CAPTAIN_MODE, MEMBER_MODE, MEMBER_MODE]);

  first.kill();
  await expect.poll(async () => (await modes(others)).sort(), { timeout: 30_000 }).toEqual([CAPTAIN_MODE, MEMBER_MODE].sort());
});
