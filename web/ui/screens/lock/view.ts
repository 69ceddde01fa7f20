// The idle lock keeps the open sale and whoever is signed in; their own
// password (or a staff member's code) lifts it.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { idleMinutes } from '../../shell/settings.ts';
import { toolbar } from '../../shell/toolbar.ts';
import { field } from '../../shell/fields.ts';
import { staffFromFields } from '../login/staff-hash.ts';
import { clearFailures, countFailure, heldBack } from '../login/failures.ts';
import { verifyPassword } from '../login/password.ts';

const ownerIn = (app: App) => app.model.user.id === 'owner';

export function lockPage(app: App): TemplateResult {
  const minutes = idleMinutes(app.model.settings, navigator.userAgent);
  return html`<div class="lock">${toolbar(app)}
    <main class="login">
      <section class="card pad" data-testid="lock">
        <h2>${tr('البرنامج اتقفل', 'The program is locked')}</h2>
        <p>${fill(tr('محدش استخدمه {n} دقيقة، فاتقفل عشان محدش يفتحه مكانك. الفاتورة اللي كانت مفتوحة زي ما هي', 'Nobody used it for {n} minutes, so it locked. The open sale is kept'), { n: minutes })}</p>
        ${ownerIn(app) ? nothing : html`<label>${tr('اسم المستخدم', 'Username')}<input id="uuser" autocomplete="username" /></label>`}
        <label>${tr('كلمة السر', 'Password')}<input id="upass" type="password" autocomplete="current-password" /></label>
        <button class="btn xl" data-a="unlockPw">${tr('افتح', 'Open')}</button>
        <button class="btn2" data-a="signOut">${tr('خروج', 'Sign out')}</button>
      </section>
    </main></div>`;
}

async function rightPassword(app: App): Promise<boolean> {
  const password = field('upass');
  if (ownerIn(app)) return Boolean(app.model.settings.pwHash) && verifyPassword(password, String(app.model.settings.pwHash));
  return staffFromFields(app, field('uuser'), password, field('uuser').trim() ? '' : password)?.id === app.model.user.id;
}

export const lockActions: ActionTable = {
  async unlockPw(app) {
    const wait = heldBack(app);
    if (wait) return app.toast(wait, true);
    if (!(await rightPassword(app))) {
      countFailure(app);
      return app.toast(tr('كلمة السر غلط', 'Wrong password'), true);
    }
    clearFailures(app);
    app.model.idleLocked = false;
    app.model.lastActivity = Date.now();
  },
};
