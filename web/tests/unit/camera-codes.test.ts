// A code the camera keeps seeing is taken once; another code, or the same one
// after the gap, is taken again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { REPEAT_GAP_MS, codeTaker } from '../../ui/shell/code-taker.ts';

test('a code is taken again only after another code or the repeat gap', () => {
  // [code, ms since start, taken]: read in this order by one camera.
  const reads: [string, number, boolean][] = [
    ['6221000000010', 0, true],
    ['6221000000010', 160, false], // the next frame of the same item
    ['6221000000010', REPEAT_GAP_MS - 1, false],
    ['6221000000010', REPEAT_GAP_MS, true], // held long enough: scanned again on purpose
    ['6221000000027', REPEAT_GAP_MS + 160, true], // another item at once
    ['6221000000010', REPEAT_GAP_MS + 320, true], // back to the first: it differs from the last taken
    ['6221000000010', REPEAT_GAP_MS + 480, false],
  ];
  const take = codeTaker();
  assert.deepEqual(
    reads.map(([code, ms]) => take(code, ms)),
    reads.map(([, , taken]) => taken),
  );
});
