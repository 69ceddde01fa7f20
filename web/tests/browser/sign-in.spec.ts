// Who may work at the device: the owner adds staff with a code shown once,
// staff sign in with it (a disabled one no longer can), the cashier entry
// goes once staff exist, and wrong tries are refused with the message.
import { createHash } from 'node:crypto';
import { expect, test } from '@playwright/test';
import * as OTPAuth from 'otpauth';
import { SECURE } from './chromium.ts';
import { OWNER, answerFirstRun, createOwner, enterAsNewOwner, open, signIn } from './steps.ts';

test('staff added with a code sign in with it until disabled', async ({ page }) => {
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await page.click('[data-a=lang]');
  await open(page, 'setup');
  await page.fill('#st-name', 'Mona');
  await page.selectOption('#st-role', 'cashier');
  await page.click('[data-a=staffAdd]');
  await expect(page.locator('#toast')).toHaveText('Staff added');
  const card = page.getByTestId('staff-code');
  await expect(card.locator('svg')).toBeVisible();
  const code = (await card.locator('.code').textContent())!.replace(/\s/g, '');
  expect(code).toMatch(/^\d{6}$/);

  await page.click('.side [data-a=signOut]');
  await expect(page.getByTestId('staff-sign-in')).toBeVisible();
  await expect(page.locator('[data-a=loginCashier]')).toHaveCount(0);
  await page.fill('#scode', code === '000000' ? '111111' : '000000');
  await page.click('[data-a=loginStaff]');
  await expect(page.locator('#toast')).toHaveText('Wrong code or disabled staff');
  // The number pad types into the code field and signs in.
  await page.fill('#scode', '');
  await page.focus('#scode');
  for (const digit of `${code}9`) await page.click(`[data-a=padKey][data-key="${digit}"]`);
  await page.click('[data-a=padKey][data-key="⌫"]');
  await expect(page.locator('#scode')).toHaveValue(code);
  await page.click('[data-a=padKey][data-key="✓"]');
  await expect(page.locator('.frame')).toBeVisible();
  await expect(page.locator('.pill.user')).toContainText('Mona');
  await expect(page.locator('.nav[data-go=sell]')).toHaveCount(1);
  await expect(page.locator('.nav[data-go=setup]')).toHaveCount(0);

  await page.click('.side [data-a=signOut]');
  await signIn(page);
  await open(page, 'setup');
  await page.click('[data-a=staffOff]');
  await expect(page.locator('#toast')).toHaveText('Staff disabled; their operations stay as they are');
  await expect(page.getByTestId('staff-row')).toContainText('Disabled');
  await page.click('.side [data-a=signOut]');
  // No active staff: the staff block goes and the cashier entry is back.
  await expect(page.getByTestId('staff-sign-in')).toHaveCount(0);
  await expect(page.locator('[data-a=loginCashier]')).toBeVisible();
});

test('the owner changes the account only with the current password, and signs in with the new one', async ({ page }) => {
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await open(page, 'setup');
  await page.fill('#ow-now', 'not the password 1');
  await page.fill('#ow-user', 'Nour');
  await page.fill('#ow-new', 'newpass2027');
  await page.click('[data-a=ownerSave]');
  await expect(page.locator('#toast')).toHaveText('كلمة السر الحالية غلط');
  await page.fill('#ow-now', OWNER.password);
  await page.fill('#ow-new', 'short1');
  await page.click('[data-a=ownerSave]');
  await expect(page.locator('#toast')).toHaveText('اسم مستخدم 3 حروف وكلمة سر 8 حروف فيها رقم');
  await page.fill('#ow-new', 'newpass2027');
  await page.click('[data-a=ownerSave]');
  await expect(page.locator('#toast')).toHaveText('الحساب اتحفظ');
  await page.click('.side [data-a=signOut]');
  // The username is compared without regard to case; the old password no longer opens.
  await page.fill('#ouser', 'NOUR');
  await page.fill('#opass', OWNER.password);
  await page.click('[data-a=loginAdmin]');
  await expect(page.locator('#toast')).toHaveText('اسم المستخدم أو كلمة السر غلط');
  await page.fill('#opass', 'newpass2027');
  await page.click('[data-a=loginAdmin]');
  await expect(page.locator('.frame')).toBeVisible();
});

test('the owner\'s e-mail: a code sent at sign-up, a wrong and a right code, and a relay that does not answer', async ({ page }) => {
  // The relay as the test's own stand-in: it says yes to every code asked
  // for and to the code 482913, and can be made unreachable.
  const asked: unknown[] = [];
  let reachable = true;
  await page.route('**/api/qorvana/cloud', async (route) => {
    const request = route.request().postDataJSON() as { action: string; code?: string };
    asked.push(request);
    if (!reachable) return route.abort('internetdisconnected');
    await route.fulfill({ json: { ok: request.action === 'mailCode' || request.code === '482913' } });
  });
  const toast = page.locator('#toast');
  const send = async (expected: string) => {
    await page.click('[data-a=emailSend]');
    await expect(toast).toHaveText(expected);
  };

  await page.goto(`${SECURE}/`);
  await createOwner(page, ' Owner@Shop.Example ');
  await expect(toast).toHaveText('بعتنالك كود التفعيل على الإيميل — اكتبه في «حساب صاحب المشروع»');
  expect(asked).toEqual([{ action: 'mailCode', email: 'owner@shop.example' }]);
  await answerFirstRun(page, 'grocery');
  await open(page, 'setup');
  await expect(page.locator('#ow-email')).toHaveValue('owner@shop.example');

  await page.fill('#ow-ecode', '111111');
  await page.click('[data-a=emailCheck]');
  await expect(toast).toHaveText('الكود غلط أو خلص وقته');
  // Typed on an Arabic keyboard.
  await page.fill('#ow-ecode', '٤٨٢٩١٣');
  await page.click('[data-a=emailCheck]');
  await expect(toast).toHaveText('الإيميل اتفعّل ✓');
  await expect(page.getByTestId('email-verified')).toBeVisible();
  expect(asked.at(-1)).toEqual({ action: 'mailCheck', email: 'owner@shop.example', code: '482913' });
  expect(await page.evaluate(() => JSON.parse(localStorage.getItem('qv.settings')!).emailOk)).toBe('owner@shop.example');

  // A malformed address asks nothing; a new one is kept even with the relay away.
  const before = asked.length;
  reachable = false;
  await page.fill('#ow-email', 'owner at shop');
  await send('الإيميل مش مكتوب صح');
  expect(asked.length).toBe(before);
  await page.fill('#ow-email', 'shop@example.com');
  await send('مقدرناش نبعت دلوقتي — اتأكد من النت وجرّب بعد دقيقة');
  await expect(page.getByTestId('email-verified')).toHaveCount(0);
  await expect(page.locator('#ow-email')).toHaveValue('shop@example.com');
  reachable = true;
  await send('الكود اتبعت ✓');
  await send('الكود اتبعت تاني ✓');
  reachable = false;
  await send('مقدرناش نبعت دلوقتي — جرّب بعد دقيقة');
});

test('an owner carried over with a PIN signs in with it and is asked for a password', async ({ page }) => {
  const pinHash = createHash('sha256').update('qorvana-pin:4321').digest('hex');
  await page.addInitScript((hash) => {
    if (!localStorage.getItem('qv.settings')) localStorage.setItem('qv.settings', JSON.stringify({ pinHash: hash, trade: 'grocery' }));
  }, pinHash);
  await page.goto(`${SECURE}/`);
  await expect(page.getByTestId('owner-pin')).toBeVisible();
  // A first start registers the device through the write gate, and keys are
  // ignored while a write is saving: the PIN is typed once start-up is over.
  await page.waitForFunction(() => (window as unknown as { qorvanaReady?: boolean }).qorvanaReady);
  await page.fill('#pin', '1234');
  await page.press('#pin', 'Enter');
  await expect(page.locator('#toast')).toHaveText('اسم المستخدم أو كلمة السر غلط');
  await page.fill('#pin', '4321');
  await page.press('#pin', 'Enter');
  await expect(page.locator('.frame')).toBeVisible();
  await open(page, 'setup');
  await expect(page.getByTestId('owner-account')).toContainText('لسه بتدخل برقم سري — اعمل اسم مستخدم وكلمة سر');
});

test('two-step check: set up with the app\'s code (a phone ten minutes off is told so), then asked after the password', async ({ page }) => {
  const codeFor = (secret: string, at = Date.now()) =>
    new OTPAuth.TOTP({ algorithm: 'SHA1', digits: 6, period: 30, secret: OTPAuth.Secret.fromBase32(secret) }).generate({ timestamp: at });
  await page.goto(`${SECURE}/`);
  await enterAsNewOwner(page);
  await page.click('[data-a=lang]');
  await open(page, 'setup');
  await page.click('[data-a=totpStart]');
  const secret = (await page.getByTestId('totp-secret').textContent())!.trim();
  expect(secret).toMatch(/^[A-Z2-7]{20}$/);
  await page.fill('#totp-new', codeFor(secret, Date.now() + 600_000));
  await page.click('[data-a=totpOn]');
  await expect(page.locator('#toast')).toHaveText('The code is right but the clocks differ by 10 minutes — turn on automatic time');
  await page.fill('#totp-new', codeFor(secret));
  await page.click('[data-a=totpOn]');
  await expect(page.locator('#toast')).toHaveText('Two-step check is on');
  expect(await page.evaluate(() => localStorage.getItem('qv.settings'))).not.toContain(secret);

  await page.click('.side [data-a=signOut]');
  await page.fill('#ouser', OWNER.user);
  await page.fill('#opass', OWNER.password);
  await page.click('[data-a=loginAdmin]');
  await expect(page.getByTestId('totp-step')).toBeVisible();
  await expect(page.locator('#totp-code')).toBeFocused();
  await page.fill('#totp-code', codeFor(secret, Date.now() - 120_000));
  await page.press('#totp-code', 'Enter');
  await expect(page.locator('#toast')).toHaveText('Wrong or expired code');
  await page.fill('#totp-code', codeFor(secret));
  await page.press('#totp-code', 'Enter');
  await expect(page.locator('.frame')).toBeVisible();
});
