// What arrives from another device is checked whole: anything that is not
// one known, well-formed message is refused as a value, never thrown.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { envelope, readEnvelope, readMessage } from '../../network/messages.ts';

test('malformed and unknown messages are refused with a code', () => {
  const cases: [string, string][] = [
    ['{not json', 'BAD_JSON'],
    ['[1,2]', 'BAD_MESSAGE'],
    ['{"seq":1}', 'BAD_MESSAGE'],
    ['{"t":"shout"}', 'UNKNOWN_MESSAGE'],
    ['{"t":"toString"}', 'UNKNOWN_MESSAGE'],
    ['{"t":"hello","device":"d-12345678","seq":"3","hash":""}', 'BAD_MESSAGE'],
    ['{"t":"hello","device":"d-12345678","seq":-1,"hash":""}', 'BAD_MESSAGE'],
    ['{"t":"cmd","device":"d-12345678","cmd":{"type":"sale","date":"2026-01-05"}}', 'BAD_MESSAGE'],
    ['{"t":"cmd","device":"d-12345678","cmd":{"type":"sale","opId":"o1","date":"2026-01-05","by":7}}', 'BAD_MESSAGE'],
    ['{"t":"events","events":[{"seq":1,"opId":"a"}]}', 'BAD_MESSAGE'],
    ['{"t":"events","events":"all"}', 'BAD_MESSAGE'],
    ['{"t":"done","opId":"o1","seq":0}', 'BAD_MESSAGE'],
    ['{"t":"scan","to":"","code":""}', 'BAD_MESSAGE'],
    ['{"t":"hold","hold":{"opId":"o1","device":"d","name":"","at":"","total":1.5,"lines":[]}}', 'BAD_MESSAGE'],
    [`{"t":"scan","to":"","code":"${'9'.repeat(5000)}"}`, 'BAD_MESSAGE'],
  ];
  for (const [text, code] of cases) {
    const read = readMessage(text);
    assert.equal(read.ok, false, text);
    assert.equal(!read.ok && read.code, code, text);
  }
});

test('a well-formed message is read as it is, and a hello without a version has an empty one', () => {
  const done = readMessage('{"t":"done","opId":"o1","seq":4}');
  assert.deepEqual(done, { ok: true, value: { t: 'done', opId: 'o1', seq: 4 } });
  const hello = readMessage('{"t":"hello","device":"d-12345678","seq":0,"hash":""}');
  assert.ok(hello.ok && hello.value.t === 'hello' && hello.value.ver === '');
});

test('envelopes: the target comes before the message, as the hub reads them', () => {
  assert.equal(envelope('*', { t: 'resync' }), '{"to":"*","m":{"t":"resync"}}');
  assert.deepEqual(readEnvelope('{"from":"m2","gone":true}'), { ok: true, value: { from: 'm2', gone: true } });
  assert.equal(readEnvelope('{"from":"m2","m":{"t":"nope"}}').ok, false);
  assert.equal(readEnvelope('{"m":{"t":"resync"}}').ok, false);
});
