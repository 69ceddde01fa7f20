// The page's call types refuse what the core refuses: each @ts-expect-error
// below is checked by `tsc`, and the core's answer to the same call by Node.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Answer } from '../../core/calls.ts';
import { startEmbeddedCore } from '../../core/embedded.ts';

function codeOf(answer: Answer<unknown>): string {
  return answer.ok ? 'ok' : answer.error.code;
}

test('arguments typed from the call table are the ones the core takes', async () => {
  const core = await startEmbeddedCore();
  assert.equal(codeOf(core.call('events')), 'ok');
  assert.equal(codeOf(core.call('openItemSuggestions')), 'ok');
  assert.equal(codeOf(core.call('formatMoney', { amount: 1250, currency: 'EGP' })), 'ok');
  assert.equal(codeOf(core.call('accountLabel', { code: 'CASH:main', pro: true })), 'ok');
  assert.deepEqual(core.call('mulDivRound', { a: 7, b: 3, c: 2 }), { ok: true, value: 11 });

  // @ts-expect-error a required member is missing
  assert.equal(codeOf(core.call('product')), 'BAD_ARGS');
  // @ts-expect-error a member of the wrong kind
  assert.equal(codeOf(core.call('parseMoney', { text: 5 })), 'BAD_ARGS');
  // @ts-expect-error a flag given as a text
  assert.equal(codeOf(core.call('accountLabel', { code: 'CASH:main', pro: 'yes' })), 'BAD_ARGS');
  // @ts-expect-error no such call
  assert.equal(codeOf(core.call('explode', {})), 'UNKNOWN_CALL');
});
