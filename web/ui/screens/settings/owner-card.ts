// The owner's account: a new username and password, the current one first;
// the e-mail and its activation code; the second step; fingerprint or face
// unlock, which no host here offers yet.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { field } from '../../shell/fields.ts';
import { hashPassword, passwordGoodEnough, verifyPassword } from '../login/password.ts';
import { emailActions, emailBlock } from './email-block.ts';
import { twoStepActions, twoStepBlock } from './two-step.ts';

export function ownerCard(app: App): TemplateResult {
  const s = app.model.settings;
  return html`<section class="card pad" data-testid="owner-account">
    <h2>${tr('حساب صاحب المشروع', 'Owner account')}</h2>
    ${s.pwHash
      ? html`<label>${tr('كلمة السر الحالية', 'Current password')}<input id="ow-now" type="password" autocomplete="current-password" /></label>`
      : html`<p class="finding gold">${tr('لسه بتدخل برقم سري — اعمل اسم مستخدم وكلمة سر', 'You still sign in with a PIN — set a username and password')}</p>`}
    <label>${tr('اسم المستخدم', 'Username')}<input id="ow-user" autocomplete="username" .value=${String(s.ownerUser ?? '')} /></label>
    <label>${tr('كلمة سر جديدة', 'New password')}<input id="ow-new" type="password" autocomplete="new-password" /></label>
    <button class="btn2" data-a="ownerSave">${tr('احفظ الحساب', 'Save the account')}</button>
    ${emailBlock(app)}
    ${twoStepBlock(app)}
    <p class="mute" data-testid="bio">${tr('متاح على الموبايل اللي فيه بصمة أو تعرّف على الوش', 'Available on phones with a fingerprint or face unlock')}</p>
  </section>`;
}

export const ownerActions: ActionTable = {
  ...twoStepActions,
  ...emailActions,
  async ownerSave(app) {
    const s = app.model.settings;
    if (s.pwHash && !(await verifyPassword(field('ow-now'), String(s.pwHash))))
      return app.toast(tr('كلمة السر الحالية غلط', 'The current password is wrong'), true);
    const user = field('ow-user').trim();
    const password = field('ow-new');
    if ([...user].length < 3 || !passwordGoodEnough(password))
      return app.toast(tr('اسم مستخدم 3 حروف وكلمة سر 8 حروف فيها رقم', 'A 3+ character username and an 8+ character password with a digit'), true);
    s.ownerUser = user;
    s.pwHash = await hashPassword(password);
    s.pinHash = '';
    app.saveSettings();
    app.toast(tr('الحساب اتحفظ', 'Account saved'));
  },
};
