// Browser tests: Debian's Chromium against the built page, served by our own
// small server on a secure (127.0.0.1) and an insecure origin.
import { defineConfig } from '@playwright/test';
import { CHROMIUM, CHROMIUM_ARGS, PORT } from './tests/browser/chromium.ts';

const DESKTOP_JOURNEYS = ['network-auto.spec.ts', 'network-election.spec.ts'];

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
  projects: [
    { name: 'page', testIgnore: DESKTOP_JOURNEYS },
    // Journeys that start desktop programs (WebKit windows, their hubs, network
    // namespaces) fill both cores alone: they run after every other test, one
    // at a time, so no other journey's waits compete with them.
    { name: 'desktops', testMatch: DESKTOP_JOURNEYS, dependencies: ['page'], workers: 1 },
  ],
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
