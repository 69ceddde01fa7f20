// Helpers for specs that drive the store's pieces on the harness page.
import type { Page } from '@playwright/test';
import { expect } from '@playwright/test';

export async function openHarness(page: Page, origin: string): Promise<void> {
  await page.goto(`${origin}/harness/harness.html`);
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'yes');
}

// Events with just what a store reads (seq, opId, hash), made in the page.
export const BARE = `(seq, opId) => ({ seq, opId: opId ?? 'op-' + seq, hash: 'h' + seq, prevHash: 'h' + (seq - 1), type: 'capital', date: '2026-01-05' })`;
