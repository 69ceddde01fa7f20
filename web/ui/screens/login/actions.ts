// Making the owner's account and signing the owner in.
import type { App, ActionTable } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { clearFailures, countFailure, heldBack } from './failures.ts';
import { hashPassword, passwordGoodEnough, verifyPassword } from './password.ts';

export const field = (id: string): string => (document.getElementById(id) as HTMLInputElement | null)?.value ?? '';

function enterAsOwner(app: App): void {
  const m = app.model;
  m.role = 'admin';
  m.user = { id: 'owner', name: '' };
  m.section = 'home';
  m.lastActivity = Date.now();
}

export const loginActions: ActionTable = {
  async setOwner(app) {
    const user = field('ouser').trim();
    const password = field('opass');
    const email = field('oemail').trim().toLowerCase();
    if ([...user].length < 3) return app.toast(tr('اسم المستخدم 3 حروف على الأقل', 'Username needs 3+ characters'), true);
    if (!passwordGoodEnough(password))
      return app.toast(tr('كلمة السر 8 حروف على الأقل وفيها حرف ورقم', 'Password needs 8+ characters with a letter and a digit'), true);
    if (password !== field('opass2')) return app.toast(tr('كلمتين السر مش زي بعض', 'The passwords do not match'), true);
    if (email && !/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email)) return app.toast(tr('الإيميل مش مكتوب صح', 'That email does not look right'), true);
    const s = app.model.settings;
    s.ownerUser = user;
    s.pwHash = await hashPassword(password);
    s.pinHash = '';
    if (email) s.email = email;
    app.saveSettings();
    enterAsOwner(app);
  },
  async loginAdmin(app) {
    const wait = heldBack(app);
    if (wait) return app.toast(wait, true);
    const s = app.model.settings;
    const same = String(s.ownerUser ?? '').toLowerCase() === field('ouser').trim().toLowerCase();
    if (!same || !(await verifyPassword(field('opass'), String(s.pwHash)))) {
      countFailure(app);
      return app.toast(tr('اسم المستخدم أو كلمة السر غلط', 'Wrong username or password'), true);
    }
    clearFailures(app);
    enterAsOwner(app);
  },
};

// Enter in the owner's fields signs in, or makes the account on a new device.
loginActions.ownerEnter = (app, el) => (app.model.settings.pwHash ? loginActions.loginAdmin(app, el) : loginActions.setOwner(app, el));

export const loginEnter = { ouser: 'ownerEnter', opass: 'ownerEnter', opass2: 'ownerEnter' };
