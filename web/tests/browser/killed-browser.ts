// A browser on a profile of its own that a test can kill outright (SIGKILL),
// as a power cut would, and start again on the same profile.
import { chromium } from '@playwright/test';
import type { BrowserContext } from '@playwright/test';
import { readdir, readFile } from 'node:fs/promises';
import { CHROMIUM, CHROMIUM_ARGS } from './chromium.ts';

export function launch(profile: string): Promise<BrowserContext> {
  return chromium.launchPersistentContext(profile, { executablePath: CHROMIUM, args: CHROMIUM_ARGS, headless: true });
}

async function processesOf(profile: string): Promise<{ pid: number; args: string[] }[]> {
  const found = [];
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const args = (await readFile(`/proc/${entry}/cmdline`, 'utf8').catch(() => '')).split('\0');
    if (args.includes(`--user-data-dir=${profile}`)) found.push({ pid: Number(entry), args });
  }
  return found;
}

// The browser's own process: not a renderer, GPU or utility child.
export async function browserPid(profile: string): Promise<number> {
  const browser = (await processesOf(profile)).find((p) => !p.args.some((a) => a.startsWith('--type=')));
  if (!browser) throw new Error('browser process not found');
  return browser.pid;
}

// The children of a killed browser (its storage service among them) end a
// moment after it; until then they still hold the database's files, and a
// new browser rightly answers BUSY.
async function waitUntilGone(profile: string): Promise<void> {
  for (let i = 0; i < 100 && (await processesOf(profile)).length > 0; i++) await new Promise((r) => setTimeout(r, 100));
}

export async function killBrowser(context: BrowserContext, pid: number, profile: string): Promise<void> {
  process.kill(pid, 'SIGKILL');
  await context.close().catch(() => undefined);
  await waitUntilGone(profile);
}
