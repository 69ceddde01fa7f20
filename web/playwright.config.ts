// Browser tests: Debian's Chromium against the built page, served by our own
// small server on a secure (127.0.0.1) and an insecure origin.
import { defineConfig } from '@playwright/test';
import { CHROMIUM, CHROMIUM_ARGS, PORT } from './tests/browser/chromium.ts';

export default defineConfig({
  testDir: './tests/browser',
  testMatch: '*.spec.ts',
  outputDir: '../build/web/test-results',
  workers: 2,
  timeout: 60_000,
  // One more try for a test that failed on a loaded machine; the test run
  // lists every test that needed it, so a flaky one is seen, not hidden.
  retries: 1,
  // Two cores run two browsers at once; waits are for events, not a speed bar.
  expect: { timeout: 15_000 },
  reporter: [['list']],
  use: {
    browserName: 'chromium',
    launchOptions: { executablePath: CHROMIUM, args: CHROMIUM_ARGS },
  },
  webServer: {
    command: `node serve.mjs --port ${PORT}`,
    url: `http://127.0.0.1:${PORT}/index.html`,
    reuseExistingServer: false,
    stdout: 'ignore',
  },
});
