// Debian's Chromium as every browser test starts it: never a downloaded
// browser, no background traffic, a fresh profile unless one is given.
export const CHROMIUM = '/usr/bin/chromium';
export const INSECURE_HOST = 'shop-captain.test';

export const CHROMIUM_ARGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  // Phones load the page over plain LAN http: a name that is not localhost
  // makes the origin insecure, as theirs is.
  `--host-resolver-rules=MAP ${INSECURE_HOST} 127.0.0.1`,
];

export const PORT = Number(process.env.QORVANA_WEB_PORT || 4781);
export const SECURE = `http://127.0.0.1:${PORT}`;
export const INSECURE = `http://${INSECURE_HOST}:${PORT}`;
