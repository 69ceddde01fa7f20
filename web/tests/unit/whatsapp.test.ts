// The one link every WhatsApp message of the program goes by, and sending
// a picture from inside the desktop window.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { App } from '../../ui/model.ts';
import { setLang } from '../../ui/shell/lang.ts';
import { sendOnWhatsApp, waLink } from '../../ui/shell/whatsapp.ts';

test('the WhatsApp link: digits of the mobile, Egypt for a leading 0, the text encoded', () => {
  const cases: [string, string][] = [
    ['', 'https://wa.me/?text=Hi%20%26%20%23'],
    ['0100 123-4567', 'https://wa.me/201001234567?text=Hi%20%26%20%23'],
    ['+971 50 123 4567', 'https://wa.me/971501234567?text=Hi%20%26%20%23'],
    ['٠١٠٠١٢٣٤٥٦٧', 'https://wa.me/201001234567?text=Hi%20%26%20%23'],
    ['no number', 'https://wa.me/?text=Hi%20%26%20%23'],
  ];
  for (const [mobile, link] of cases) assert.equal(waLink('Hi & #', mobile), link, mobile);
  assert.equal(waLink('إيصال · #9'), `https://wa.me/?text=${encodeURIComponent('إيصال · #9')}`);
});

// Only what sending touches: the link that saves the picture, and the host.
function desktop(refusal?: string) {
  const saved: string[] = [];
  const asked: [string, unknown][] = [];
  const toasts: [string, boolean][] = [];
  Object.assign(globalThis, {
    document: { createElement: () => ({ click(this: { download: string }) { saved.push(this.download); } }) },
  });
  const host = {
    invoke: async (name: string, args: unknown) => {
      asked.push([name, args]);
      if (refusal) throw refusal;
    },
  };
  const app = { host, toast: (text: string, isError = false) => toasts.push([text, isError]) } as unknown as App;
  return { app, saved, asked, toasts };
}

test('inside the desktop window the picture is saved and the host opens the chat; its refusal is said', async () => {
  setLang('en');
  const picture = new File(['png'], 'receipt-7.png', { type: 'image/png' });
  const fine = desktop();
  await sendOnWhatsApp(fine.app, { text: 'Receipt #7', picture, mobile: '01001234567' });
  assert.deepEqual(fine.saved, ['receipt-7.png']);
  assert.deepEqual(fine.asked, [['open_url', { url: 'https://wa.me/201001234567?text=Receipt%20%237' }]]);
  assert.deepEqual(fine.toasts, []);

  const refused = desktop('blocked');
  await sendOnWhatsApp(refused.app, { text: 'Receipt #7', picture, mobile: '01001234567' });
  assert.deepEqual(refused.toasts, [['WhatsApp did not open: blocked', true]]);
});
