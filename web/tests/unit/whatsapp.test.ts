// The one link every WhatsApp message of the program goes by.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { waLink } from '../../ui/shell/whatsapp.ts';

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
