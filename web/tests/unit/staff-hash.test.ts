// Staff codes and passwords are kept slow to guess and salted by the shop:
// what the log holds is PBKDF2 over the first event's hash, as an
// independent implementation computes it, and not the plain SHA-256 of
// records written before, which are still read.
import assert from 'node:assert/strict';
import { createHash, pbkdf2Sync } from 'node:crypto';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { SealedEvent } from '../../core/calls.ts';
import type { App } from '../../ui/model.ts';
import { codeHash, newStaffCode, staffFromFields, userHash } from '../../ui/screens/login/staff-hash.ts';

const day = '2026-01-05';

async function shop(settings: Record<string, unknown> = {}) {
  const core = await startEmbeddedCore();
  assert.ok(core.call('post', { command: { type: 'deviceJoin', opId: 'join-1', date: day, deviceId: 'till-0001', name: 'Till' } }).ok);
  const first = core.call('eventAt', { seq: 1 });
  assert.ok(first.ok);
  const app = { core, model: { settings } } as unknown as App;
  const addMember = (id: string, hash: string, active = true) =>
    assert.ok(core.call('post', { command: { type: 'staffUpsert', opId: `staff-${id}`, date: day, staff: { id, name: id, role: 'cashier', codeHash: hash, active } } }).ok);
  return { app, salt: (first.value as SealedEvent).hash, addMember };
}

const pbkdf2 = (secret: string, salt: string) => pbkdf2Sync(secret, salt, 60000, 32, 'sha256').toString('hex');
const sha = (text: string) => createHash('sha256').update(text).digest('hex');

test('a code and a username with password are kept as PBKDF2 over the shop salt, behind the prefix setting', async () => {
  const { app, salt } = await shop();
  assert.equal(codeHash(app, ' 123456 '), pbkdf2('qorvana-staff:123456', salt));
  assert.notEqual(codeHash(app, '123456'), sha('qorvana-staff:123456'));
  assert.equal(userHash(app, ' Mona ', 'pass 2026'), pbkdf2('qorvana-staff:u:mona:pass 2026', salt));
  const other = await shop({ staffPrefix: 'corner-shop:' });
  assert.equal(codeHash(other.app, '123456'), pbkdf2('corner-shop:123456', other.salt));
});

test('sign-in finds members in the slow form and in the plain form written before; disabled ones and other codes are no one', async () => {
  const { app, addMember } = await shop();
  addMember('new', codeHash(app, '111111'));
  addMember('user', userHash(app, 'Sara', 'pass 2026'));
  addMember('old', sha('qorvana-staff:222222'));
  addMember('gone', codeHash(app, '333333'), false);
  const cases: [string, string, string, string | undefined][] = [
    ['slow code', '', '111111', 'new'],
    ['plain code of an older record', '', '222222', 'old'],
    ['username and password', 'SARA', 'pass 2026', 'user'],
    ['wrong password', 'sara', 'pass 2025', undefined],
    ['disabled', '', '333333', undefined],
    ['nobody\'s code', '', '444444', undefined],
  ];
  for (const [name, user, secret, id] of cases) {
    const member = user ? staffFromFields(app, user, secret, '') : staffFromFields(app, '', '', secret);
    assert.equal(member?.id, id, name);
  }
  const fresh = newStaffCode(app);
  assert.match(fresh, /^\d{6}$/);
  assert.ok(!['111111', '222222'].includes(fresh));
});
