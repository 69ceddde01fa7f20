// Staff pay on the real store: an advance larger than a month's pay taken
// back over two months and never beyond what is owed, people without a gross
// left out of the run, and the salaries owed paid from the drawer.
import { expect, test } from '@playwright/test';
import type { Page } from '@playwright/test';
import { SECURE } from './chromium.ts';
import { addStaff, enterAsNewOwner, loadSampleShop, open } from './steps.ts';

const toast = (page: Page) => page.locator('#toast');
const rowOf = (page: Page, name: string) => page.getByTestId('pay-row').filter({ hasText: name });

async function pickMonth(page: Page, month: string): Promise<void> {
  await page.fill('#pr-month', month);
  await expect(page.locator('#pr-month')).toHaveValue(month);
}

test('an advance taken back across months, the run and its payment', async ({ page }) => {
  await page.goto(`${SECURE}/index.html`);
  await enterAsNewOwner(page);
  await loadSampleShop(page);
  await open(page, 'payroll');
  await expect(page.getByTestId('payroll-empty')).toHaveText('ضيف الموظفين الأول من الإعدادات');
  await open(page, 'setup');
  await addStaff(page, 'منى', 'cashier');
  await addStaff(page, 'حسن', 'stock');

  await open(page, 'payroll');
  await page.click('[data-a=advanceGo]');
  await expect(toast(page)).toHaveText('اختار الموظف واكتب المبلغ');
  await page.selectOption('#adv-staff', { label: 'منى' });
  await page.fill('#adv-amt', '150');
  await page.click('[data-a=advanceGo]');
  await expect(toast(page)).toHaveText('السلفة اتسجّلت');

  await pickMonth(page, '2026-11');
  const mona = rowOf(page, 'منى');
  await expect(mona.getByTestId('owes')).toContainText('150.00');
  await expect(mona.getByLabel('سلفة تتخصم')).toHaveValue('150.00');
  await page.click('[data-a=payrollGo]');
  await expect(toast(page)).toHaveText('اكتب مرتب موظف واحد على الأقل');
  // The whole advance is more than her pay: the run is refused as it stands.
  await mona.getByLabel('المرتب').fill('100');
  await page.click('[data-a=payrollGo]');
  await expect(toast(page)).toHaveText('الاستقطاعات والسلفة أكبر من المرتب');
  await mona.getByLabel('سلفة تتخصم').fill('100');
  await page.click('[data-a=payrollGo]');
  await expect(toast(page)).toHaveText('مرتبات 2026-11 اتسجّلت — فاضل الصرف');
  await expect(page.getByTestId('payroll-done')).toHaveText('مرتبات 2026-11 اتعملت');
  // Her whole pay went to the advance: nothing owed to pay out.
  await expect(page.getByTestId('payroll-owed')).toHaveCount(0);

  await pickMonth(page, '2026-12');
  await expect(mona.getByTestId('owes')).toContainText('50.00');
  await expect(mona.getByLabel('المرتب')).toHaveValue('100');
  await expect(rowOf(page, 'حسن').getByLabel('المرتب')).toHaveValue('');
  await mona.getByLabel('سلفة تتخصم').fill('60');
  await page.click('[data-a=payrollGo]');
  await expect(toast(page)).toHaveText('السلفة اللي هتتخصم أكبر من اللي على الموظف');
  await mona.getByLabel('سلفة تتخصم').fill('50');
  await page.click('[data-a=payrollGo]');
  await expect(toast(page)).toHaveText('مرتبات 2026-12 اتسجّلت — فاضل الصرف');

  const owed = page.getByTestId('payroll-owed');
  await expect(owed).toContainText('50.00');
  await page.click('[data-a=payrollPayGo]');
  await expect(toast(page)).toHaveText('المرتبات اتصرفت');
  await expect(owed).toHaveCount(0);

  await pickMonth(page, '2027-01');
  await expect(mona.getByTestId('owes')).toHaveCount(0);
  await expect(mona.getByLabel('سلفة تتخصم')).toHaveValue('');
});
