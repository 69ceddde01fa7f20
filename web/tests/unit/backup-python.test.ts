// A locked backup is the open format it claims to be: Python's cryptography
// package opens what the page locks and locks what the page opens.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { makeBackupText, readBackupText } from '../../backup/backup-text.ts';
import { libraryLock, webCryptoLock } from '../../backup/lock.ts';
import { sealedLog } from './fixtures.ts';

// Bundled into build/web/unit; the script stays in the source tree.
const script = path.join(__dirname, '..', '..', '..', 'web', 'tests', 'python', 'qvk_lock.py');

function python(request: object): string {
  const run = spawnSync('python3', [script], { input: JSON.stringify(request), encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout;
}

const AT = new Date('2026-03-01T18:04:05.123Z');
const PASSWORD = 'سر المحل 2026';

test('Python opens a locked file the page made and reads exactly its content JSON', async () => {
  const events = await sealedLog(3);
  const extra = { shop: 'حلواني الفرح', currency: 'EGP' };
  const plain = await makeBackupText(events, { at: AT, extra });
  for (const lock of [webCryptoLock, libraryLock]) {
    const locked = await makeBackupText(events, { at: AT, extra, password: PASSWORD, lock });
    assert.equal(python({ password: PASSWORD, text: locked }), plain.slice('QVK0:'.length));
  }
});

test('the page opens a locked file Python made, through either lock', async () => {
  const events = await sealedLog(2);
  const content = (await makeBackupText(events, { at: AT })).slice('QVK0:'.length);
  const locked = python({ password: PASSWORD, content });
  for (const lock of [webCryptoLock, libraryLock]) assert.deepEqual(await readBackupText(locked, PASSWORD, { lock }), JSON.parse(content));
});
