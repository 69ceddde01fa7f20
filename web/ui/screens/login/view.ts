// The sign-in page: the store's state first, then the owner's account
// (made here on a new device, signed in to afterwards).
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { netSettings } from '../../../network/net-settings.ts';
import { tr } from '../../shell/lang.ts';
import { NETWORK_HOOKS } from '../../shell/network-hooks.ts';
import { chainWarning } from '../../shell/warnings.ts';
import { numberPad } from './pad.ts';
import { staffList } from './staff-hash.ts';

export const recoveredText = () =>
  tr('الدفتر الأساسي فتح ناقص فرجّعناه لوحده من النسخة التانية — كله سليم', 'The main ledger opened short and was completed from the second copy — all is well');

function head(shopName?: string): TemplateResult {
  return html`<div class="login-head">
    <img class="login-mark" src="mark.webp" alt="" width="96" height="96" />
    <h1 class="grad">Qorvana</h1>
    ${shopName ? html`<div class="shop-name">${shopName}</div>` : nothing}
    <p class="mute">${tr('البيانات محفوظة على جهازك ده وبتشتغل من غير نت', 'Your data stays on this device and works offline')}</p>
  </div>`;
}

// Before the core and the store are up.
export function openingPage(): TemplateResult {
  return html`<main class="login">${head()}<p class="card pad" data-testid="opening">${tr('بيفتح الدفتر…', 'Opening the ledger…')}</p></main>`;
}

export function loginPage(app: App): TemplateResult {
  const ledger = app.model.ledger!;
  if (ledger.busy !== undefined)
    return html`<main class="login">${head(app.model.settings.shopName)}
      <section class="card pad finding red" data-testid="busy">
        <p>${tr(
          'الدفتر مفتوح في نافذة تانية أو لسه بيتقفل — اقفل النوافذ التانية للبرنامج وجرّب تاني. بياناتك سليمة ومش هنفتح دفتر فاضي مكانها',
          'The ledger is open in another window or still closing — close the other windows of the app and try again. Your data is safe and we will not open an empty ledger in its place',
        )}</p>
        <button class="btn" data-a="reload">${tr('جرّب تاني', 'Try again')}</button>
      </section></main>`;
  return html`<main class="login">${head(app.model.settings.shopName)}
    ${chainWarning(ledger)}
    ${app.model.local.totpStep ? totpStep() : signInBlocks(app)}
    ${numberPad()}
  </main>`;
}

const hasActiveStaff = (app: App): boolean => staffList(app.core).some((s) => s.active);
const ownerExists = (app: App): boolean => Boolean(app.model.settings.pwHash || app.model.settings.pinHash);

const cashierButton = () =>
  html`<button class="btn2" data-a="loginCashier">${tr('دخول ككاشير (لحد ما تضيف موظفين)', 'Enter as cashier (until you add staff)')}</button>`;

// An account carried over from a version that knew only a PIN.
function pinSignIn(cashierToo: boolean): TemplateResult {
  return html`<section class="card pad" data-testid="owner-pin">
    <label>${tr('الرقم السري للمدير', 'Manager PIN')}<input id="pin" type="password" inputmode="numeric" autocomplete="off" /></label>
    <button class="btn xl" data-a="loginAdmin">${tr('دخول كمدير', 'Enter as manager')}</button>
    <p class="finding gold">${tr('بعد الدخول اعمل اسم مستخدم وكلمة سر من الإعدادات', 'After signing in, set a username and password in Settings')}</p>
    ${cashierToo ? cashierButton() : nothing}
  </section>`;
}

function staffSignIn(): TemplateResult {
  return html`<section class="card pad" data-testid="staff-sign-in">
    <h2>${tr('دخول موظف', 'Staff sign-in')}</h2>
    <label>${tr('اسم المستخدم', 'Username')}<input id="suser" autocomplete="username" /></label>
    <label>${tr('كلمة السر', 'Password')}<input id="spass" type="password" autocomplete="current-password" /></label>
    <label>${tr('أو كود الموظف', 'Or the staff code')}<input id="scode" type="password" inputmode="numeric" autocomplete="off" /></label>
    <button class="btn xl" data-a="loginStaff">${tr('دخول الموظف', 'Staff sign-in')}</button>
  </section>`;
}

// A member's owner signs in on the captain: here only staff, with the
// captain's staff list, which arrives with its log.
function memberSignIn(app: App): TemplateResult {
  const online = NETWORK_HOOKS.networked?.(app) ?? false;
  return html`<p class="card pad" data-testid="member-status">${online
      ? tr('متصل بجهاز القبطان · صاحب المحل بيدخل من هناك', 'Connected to the captain PC · the owner signs in there')
      : tr('بيدوّر على جهاز القبطان على الشبكة…', 'Looking for the captain PC on the network…')}</p>
    ${hasActiveStaff(app)
      ? staffSignIn()
      : html`<p class="finding gold">${tr(
          'اعمل موظف من جهاز القبطان الأول (الإعدادات ← الموظفين) وادخل بكوده هنا',
          'Add a staff member on the captain PC first (Settings, Staff) and sign in with their code here',
        )}</p>`}`;
}

function signInBlocks(app: App): TemplateResult {
  const s = app.model.settings;
  if (netSettings(s)?.mode === 'member') return memberSignIn(app);
  const cashierToo = !hasActiveStaff(app);
  return html`${ownerExists(app) && !cashierToo ? staffSignIn() : nothing}
    ${s.pwHash ? ownerSignIn(cashierToo) : s.pinHash ? pinSignIn(cashierToo) : ownerCreate()}`;
}

function totpStep(): TemplateResult {
  return html`<section class="card pad" data-testid="totp-step">
    <h2>${tr('التحقق بخطوتين', 'Two-step check')}</h2>
    <label>${tr('الكود اللي في تطبيق Google Authenticator', 'The code in Google Authenticator')}
      <input id="totp-code" inputmode="numeric" maxlength="6" autocomplete="one-time-code" /></label>
    <button class="btn xl" data-a="loginTotp">${tr('تأكيد', 'Confirm')}</button>
    <button class="btn2" data-a="loginBack">${tr('رجوع', 'Back')}</button>
  </section>`;
}

function ownerSignIn(cashierToo: boolean): TemplateResult {
  return html`<section class="card pad" data-testid="owner-sign-in">
    <h2>${tr('دخول صاحب المشروع', 'Owner sign-in')}</h2>
    <label>${tr('اسم المستخدم', 'Username')}<input id="ouser" autocomplete="username" /></label>
    <label>${tr('كلمة السر', 'Password')}<input id="opass" type="password" autocomplete="current-password" /></label>
    <button class="btn xl" data-a="loginAdmin">${tr('دخول كمدير', 'Enter as manager')}</button>
    ${cashierToo ? cashierButton() : nothing}
  </section>`;
}

function ownerCreate(): TemplateResult {
  return html`<section class="card pad" data-testid="owner-create">
    <h2>${tr('اعمل حساب صاحب المشروع', 'Create the owner account')}</h2>
    <label>${tr('الإيميل (عشان تفعيل الحساب واسترجاع كلمة السر)', 'Email (to activate the account and recover the password)')}
      <input id="oemail" type="email" autocomplete="email" dir="ltr" /></label>
    <label>${tr('اسم المستخدم', 'Username')}<input id="ouser" autocomplete="username" /></label>
    <label>${tr('كلمة السر (8 حروف على الأقل وفيها رقم)', 'Password (8+ characters with a digit)')}
      <input id="opass" type="password" autocomplete="new-password" /></label>
    <label>${tr('اكتبها تاني', 'Type it again')}<input id="opass2" type="password" autocomplete="new-password" /></label>
    <button class="btn xl" data-a="setOwner">${tr('ابدأ', 'Start')}</button>
  </section>`;
}
