// The idle lock keeps the open sale and whoever is signed in; the owner's
// password lifts it.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { toolbar } from '../../shell/toolbar.ts';
import { field } from '../login/actions.ts';
import { clearFailures, countFailure, heldBack } from '../login/failures.ts';
import { verifyPassword } from '../login/password.ts';

export function lockPage(app: App): TemplateResult {
  return html`<div class="lock">${toolbar(app)}
    <main class="login">
      <section class="card pad" data-testid="lock">
        <h2>${tr('الجهاز مقفول', 'The device is locked')}</h2>
        <label>${tr('كلمة السر', 'Password')}<input id="upass" type="password" autocomplete="current-password" /></label>
        <button class="btn xl" data-a="unlockPw">${tr('افتح', 'Unlock')}</button>
      </section>
    </main></div>`;
}

export const lockActions: ActionTable = {
  async unlockPw(app) {
    const wait = heldBack(app);
    if (wait) return app.toast(wait, true);
    if (!(await verifyPassword(field('upass'), String(app.model.settings.pwHash)))) {
      countFailure(app);
      return app.toast(tr('كلمة السر غلط', 'Wrong password'), true);
    }
    clearFailures(app);
    app.model.idleLocked = false;
    app.model.lastActivity = Date.now();
  },
};
