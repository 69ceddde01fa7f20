// Device values: big ones go to IndexedDB's side, small ones to the key-value
// store, and a write the device refuses tells the user and changes nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { memoryBigKv } from '../../device/big-kv.ts';
import type { DeviceKv } from '../../device/device-kv.ts';
import { memoryKv } from '../../device/device-kv.ts';
import { KvService } from '../../ui/shell/kv.ts';

test('big values stay out of the small store; a refused write is reported and changes nothing', async () => {
  const small = memoryKv({ 'qv.settings': { lang: 'en' } });
  const big = memoryBigKv();
  const said: string[] = [];
  const kv = new KvService(small, big, (text) => said.push(text));
  kv.set('qv.img', { p1: 'data:image/webp;base64,AAAA' });
  assert.equal(small.get('qv.img'), undefined);
  assert.deepEqual(big.get('qv.img'), { p1: 'data:image/webp;base64,AAAA' });
  assert.deepEqual(kv.get('qv.img', {}), { p1: 'data:image/webp;base64,AAAA' });
  assert.equal(kv.get('qv.missing', 7), 7);

  const full: DeviceKv = { ...small, set: () => { throw new Error('QuotaExceededError'); } };
  const refusing = new KvService(full, big, (text) => said.push(text));
  refusing.set('qv.settings', { lang: 'ar' });
  assert.deepEqual(refusing.get('qv.settings', {}), { lang: 'en' });
  assert.equal(said.length, 1);
  assert.match(said[0], /Device storage is full|المساحة على الجهاز مش كفاية/);
});
