// Who may work at the device: the owner adds staff with a code shown once,
// staff sign in with it (a disabled one no longer can), the cashier entry
// goes once staff exist, and wrong tries are refused with the message.
import { expect, test } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { enterAsNewOwner, open, signIn } from './steps.ts';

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
  await page.fill('#scode', code);
  await page.click('[data-a=loginStaff]');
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
