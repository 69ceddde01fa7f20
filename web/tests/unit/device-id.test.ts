// The device id is made once, from a UUID where there is one, else from random bytes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { memoryKv } from '../../device/device-kv.ts';
import { deviceId } from '../../device/device-id.ts';

test('a device id is made once and kept', () => {
  const kv = memoryKv();
  const id = deviceId(kv, { randomUUID: () => '0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9' });
  assert.equal(id, 'dev-0f1e2d3c4b5a4978');
  assert.equal(deviceId(kv, { randomUUID: () => 'ffffffff-ffff-4fff-8fff-ffffffffffff' }), id);
});

test('without randomUUID the id comes from random bytes, a new one each time', () => {
  const ids = [deviceId(memoryKv(), undefined), deviceId(memoryKv(), undefined)];
  for (const id of ids) assert.match(id, /^dev-[0-9a-f]{16}$/);
  assert.notEqual(ids[0], ids[1]);
});
