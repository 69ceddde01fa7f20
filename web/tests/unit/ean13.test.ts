// The EAN-13 modules that labels draw, as bwip-js encodes them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ean13Modules } from '../../ui/shell/ean13.ts';

test('EAN-13 modules: guards, the parity of the first digit, and the check digit drawn as given', () => {
  const modules = ean13Modules('4006381333931');
  assert.equal(modules.length, 95);
  assert.equal(modules.slice(0, 3), '101');
  assert.equal(modules.slice(45, 50), '01010');
  assert.equal(modules.slice(92), '101');
  // Digits 2–7 in "LGLLGG": a left-hand (set A) code has odd parity, set B even.
  const parity = Array.from({ length: 6 }, (_, i) => modules.slice(3 + 7 * i, 10 + 7 * i))
    .map((code) => ([...code].filter((m) => m === '1').length % 2 ? 'L' : 'G')).join('');
  assert.equal(parity, 'LGLLGG');
  // The same code ending in 5 has a wrong check digit, drawn all the same.
  const wrong = ean13Modules('4006381333935');
  assert.equal(wrong.slice(0, 85), modules.slice(0, 85));
  assert.equal(wrong.slice(85, 92), '1001110'); // set C of 5
  assert.equal(modules.slice(85, 92), '1100110'); // set C of 1
});
