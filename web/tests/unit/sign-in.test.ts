// The owner's password and the growing wait after wrong tries.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { App } from '../../ui/model.ts';
import { countFailure, heldBack } from '../../ui/screens/login/failures.ts';
import { hashPassword, passwordGoodEnough, verifyPassword } from '../../ui/screens/login/password.ts';
import { codeAt, codeIsRight, codeStep, enrolmentAddress, newTotpSecret, typedCode } from '../../ui/screens/login/totp.ts';

test('a password hash verifies its password only, and a malformed one nothing', async () => {
  const stored = await hashPassword('shop2026pass');
  assert.match(stored, /^pbkdf2\$210000\$[0-9a-f]{32}\$[0-9a-f]{64}$/);
  assert.equal(await verifyPassword('shop2026pass', stored), true);
  assert.equal(await verifyPassword('shop2026pasS', stored), false);
  for (const bad of ['', 'pbkdf2$210000$abcd', 'sha1$1$00$00', `pbkdf2$0$${stored.split('$')[2]}$${stored.split('$')[3]}`])
    assert.equal(await verifyPassword('shop2026pass', bad), false, bad);
});

test('a password needs eight characters, a letter of any script and a digit', () => {
  const cases: [string, boolean][] = [
    ['abcdefg1', true],
    ['كلمةسري1', true],
    ['abcdefgh', false],
    ['12345678', false],
    ['abc1', false],
  ];
  for (const [password, ok] of cases) assert.equal(passwordGoodEnough(password), ok, password);
});

test('from the fifth wrong try sign-in waits 1, 2, 4 … minutes, at most 64', () => {
  const kv = new Map<string, unknown>();
  const app = { kvGet: (k: string, f: unknown) => (kv.has(k) ? kv.get(k) : f), kvSet: (k: string, v: unknown) => kv.set(k, v), beep() {} } as unknown as App;
  const now = 1_000_000;
  const waits: (string | undefined)[] = [];
  for (let n = 1; n <= 12; n++) {
    countFailure(app, now);
    waits.push(heldBack(app, now)?.match(/\d+/)?.[0]);
  }
  assert.deepEqual(waits, [undefined, undefined, undefined, undefined, '60', '120', '240', '480', '960', '1920', '3840', '3840']);
  assert.equal(heldBack(app, now + 3840_000), undefined);
});

test('one-time codes: typed in any digits, accepted within a minute either way, a clock ten minutes off found', () => {
  const secret = newTotpSecret();
  assert.match(secret, /^[A-Z2-7]{20}$/);
  const now = Date.UTC(2026, 11, 14, 12, 0, 10);
  const arabic = (code: string) => [...code].map((d) => String.fromCodePoint(0x660 + Number(d))).join('');
  const current = codeAt(secret, now);
  assert.equal(codeIsRight(secret, `${arabic(current.slice(0, 3))} ${arabic(current.slice(3))}`, now), true);
  assert.equal(codeIsRight(secret, codeAt(secret, now - 60_000), now), true);
  assert.equal(codeIsRight(secret, codeAt(secret, now - 90_000), now), false);
  assert.equal(codeIsRight(secret, current.slice(0, 5), now), false);
  assert.equal(codeStep(secret, codeAt(secret, now + 600_000), now, 60), 20);
  assert.equal(typedCode('۱۲۳-۴۵۶'), '123456');
  assert.match(enrolmentAddress(secret, 'owner'), new RegExp(`^otpauth://totp/Qorvana:owner%20${secret.slice(-4)}\\?secret=${secret}&issuer=Qorvana&algorithm=SHA1&digits=6&period=30$`));
});
