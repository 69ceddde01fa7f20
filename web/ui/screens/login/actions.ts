// Making the owner's account and signing the owner in.
import type { App, ActionTable, Role, User } from '../../model.ts';
import { emailLooksRight, sendEmailCode, typedEmail } from '../../shell/email.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { clearFailures, countFailure, heldBack } from './failures.ts';
import { ProtectedStore } from '../../../device/protected-store.ts';
import { hashPassword, passwordGoodEnough } from './password.ts';
import { TOTP_SECRET, codeIsRight } from './totp.ts';
import { ownerCredentialsMatch } from './owner-check.ts';
import { pinHash, staffFromFields } from './staff-hash.ts';

function enter(app: App, role: Role, user: User = { id: role === 'admin' ? 'owner' : 'cashier', name: '' }): void {
  const m = app.model;
  m.role = role;
  m.user = user;
  m.section = 'home';
  m.lastActivity = Date.now();
}

// A password account by username and password; an account carried over
// from an earlier version by its PIN.
async function ownerMatches(app: App): Promise<boolean> {
  const s = app.model.settings;
  if (!s.pwHash) return Boolean(s.pinHash) && pinHash(app, field('pin')) === s.pinHash;
  return ownerCredentialsMatch(app, field('ouser'), field('opass'));
}

// The owner's username and password as typed in the sign-in block, checked
// with the lock-out; true when they are right.
async function ownerCredentialsRight(app: App): Promise<boolean> {
  const wait = heldBack(app);
  if (wait) {
    app.toast(wait, true);
    return false;
  }
  if (!(await ownerMatches(app))) {
    countFailure(app);
    app.toast(tr('اسم المستخدم أو كلمة السر غلط', 'Wrong username or password'), true);
    return false;
  }
  clearFailures(app);
  return true;
}

// In the background: home (or the first-run question) is drawn at once, and
// Settings opens only if the code went out while the owner is still there.
async function mailActivationCode(app: App, email: string): Promise<void> {
  if (!(await sendEmailCode(email))) return;
  if (app.model.role !== 'admin' || !['home', 'start'].includes(app.model.section)) return;
  app.model.section = 'setup';
  app.model.local = {};
  app.toast(tr('بعتنالك كود التفعيل على الإيميل — اكتبه في «حساب صاحب المشروع»', 'We emailed you an activation code — enter it under «Owner account»'));
  app.draw();
}

export const loginActions: ActionTable = {
  async setOwner(app) {
    const user = field('ouser').trim();
    const password = field('opass');
    const email = typedEmail(field('oemail'));
    if ([...user].length < 3) return app.toast(tr('اسم المستخدم 3 حروف على الأقل', 'Username needs 3+ characters'), true);
    if (!passwordGoodEnough(password))
      return app.toast(tr('كلمة السر 8 حروف على الأقل وفيها حرف ورقم', 'Password needs 8+ characters with a letter and a digit'), true);
    if (password !== field('opass2')) return app.toast(tr('كلمتين السر مش زي بعض', 'The passwords do not match'), true);
    if (email && !emailLooksRight(email)) return app.toast(tr('الإيميل مش مكتوب صح', 'That email does not look right'), true);
    const s = app.model.settings;
    s.ownerUser = user;
    s.pwHash = await hashPassword(password);
    s.pinHash = '';
    if (email) s.email = email;
    app.saveSettings();
    enter(app, 'admin');
    if (email && navigator.onLine) void mailActivationCode(app, email);
  },
  async loginAdmin(app) {
    if (!(await ownerCredentialsRight(app))) return;
    // With the second step on, the code comes before the owner is in.
    if (app.model.settings.pwHash && app.model.settings.totp) {
      app.model.local.totpStep = true;
      app.model.focus = { id: 'totp-code', value: '' };
      return;
    }
    enter(app, 'admin');
  },
  async loginTotp(app) {
    const wait = heldBack(app);
    if (wait) return app.toast(wait, true);
    const secret = ProtectedStore.available() ? await (await ProtectedStore.open()).read(TOTP_SECRET) : undefined;
    if (!app.model.local.totpStep || !secret || !codeIsRight(secret, field('totp-code'))) {
      countFailure(app);
      return app.toast(tr('الكود غلط أو خلص وقته', 'Wrong or expired code'), true);
    }
    clearFailures(app);
    app.model.local = {};
    enter(app, 'admin');
  },
  loginBack(app) {
    app.model.local.totpStep = false;
  },
  loginStaff(app) {
    const wait = heldBack(app);
    if (wait) return app.toast(wait, true);
    const member = staffFromFields(app, field('suser'), field('spass'), field('scode'));
    if (!member) {
      countFailure(app);
      return app.toast(tr('الكود غلط أو الموظف موقوف', 'Wrong code or disabled staff'), true);
    }
    clearFailures(app);
    enter(app, member.role === 'manager' ? 'admin' : member.role, { id: member.id, name: member.name });
  },
  // The owner hands the till to a helper before any staff member exists.
  async loginCashier(app) {
    if (await ownerCredentialsRight(app)) enter(app, 'cashier');
  },
};

// Enter in the owner's fields signs in, or makes the account on a new device.
loginActions.ownerEnter = (app, el) =>
  app.model.settings.pwHash || app.model.settings.pinHash ? loginActions.loginAdmin(app, el) : loginActions.setOwner(app, el);

export const loginEnter = { ouser: 'ownerEnter', opass: 'ownerEnter', opass2: 'ownerEnter', pin: 'ownerEnter', spass: 'loginStaff', scode: 'loginStaff', 'totp-code': 'loginTotp', 'mg-pass': 'gateOk' };
