// The core's raw entries: stored text as a string or as its bytes gives
// the same answer and the same engine as the "replayLines" call, and a
// result handed back as text is the one the call parses.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Command } from '../../core/calls.ts';
import { startEmbeddedCore } from '../../core/embedded.ts';

// Mostly Arabic text, longer than the first room the core tries for it.
async function storedText(): Promise<string> {
  const core = await startEmbeddedCore();
  const commands: Command[] = Array.from({ length: 400 }, (_, i) => ({
    type: 'customerUpsert', opId: `c${i}`, date: '2026-03-02',
    customer: { id: `زبون-${i}`, name: `منى عادل عبد الرحمن محمود ${i} — محل الخضار والفاكهة` },
  }));
  const posted = core.call('postAll', { commands });
  if (!posted.ok) throw new Error(posted.error.message);
  return posted.value.map((e) => JSON.stringify(e)).join('\n');
}

test('replayLines from a string, from bytes and through the call agree', async () => {
  const text = await storedText();
  assert.ok(text.length > 1 << 16 && new TextEncoder().encode(text).length > text.length);
  const altered = text.replace('محل الخضار', 'محل الخبز');
  for (const input of [text, altered, '{not json']) {
    const [viaCall, viaString, viaBytes] = await Promise.all([startEmbeddedCore(), startEmbeddedCore(), startEmbeddedCore()]);
    const expected = viaCall.call('replayLines', { text: input });
    assert.deepEqual(viaString.replayLines(input), expected);
    assert.deepEqual(viaBytes.replayLines(new TextEncoder().encode(input)), expected);
    assert.deepEqual(viaString.call('snapshot'), viaCall.call('snapshot'));
    assert.deepEqual(viaBytes.call('snapshot'), viaCall.call('snapshot'));
  }
  const whole = (await startEmbeddedCore()).replayLines(text);
  assert.deepEqual(whole, { ok: true, value: { count: 400 } });
});

test('callText hands back the result as the core wrote it, and errors as values', async () => {
  const core = await startEmbeddedCore();
  assert.deepEqual(core.replayLines(await storedText()), { ok: true, value: { count: 400 } });
  for (const [name, args] of [['events', undefined], ['eventAt', { seq: 7 }], ['eventAt', { seq: 401 }]] as const) {
    const text = core.callText(name, args as never);
    assert.ok(text.ok);
    assert.deepEqual(JSON.parse(text.value), (core.call(name, args as never) as { value: unknown }).value);
  }
  assert.deepEqual(core.callText('eventAt', {} as never), core.call('eventAt', {} as never));
});
