// The owner's e-mail on the account card: a code sent to the address, then
// typed back to prove the address is the owner's. The address is kept as
// typed even when no code could go out.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { codeSentBefore, emailCodeRight, emailLooksRight, sendEmailCode, typedEmail } from '../../shell/email.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { typedDigits } from '../login/totp.ts';

export function emailBlock(app: App): TemplateResult {
  const s = app.model.settings;
  const email = typeof s.email === 'string' ? s.email : '';
  const verified = email !== '' && s.emailOk === email;
  return html`<div data-testid="owner-email">
    <label>${tr('الإيميل', 'Email')}<input id="ow-email" type="email" dir="ltr" autocomplete="email" .value=${email} /></label>
    <button class="btn2" data-a="emailSend">${tr('ابعت كود التفعيل', 'Send the code')}</button>
    ${verified
      ? html`<p class="ok" data-testid="email-verified">${tr('الإيميل اتفعّل ✓', 'Email verified ✓')}</p>`
      : email
        ? html`<label>${tr('كود التفعيل', 'Activation code')}<input id="ow-ecode" inputmode="numeric" autocomplete="one-time-code" dir="ltr" /></label>
            <button class="btn2" data-a="emailCheck">${tr('فعّل', 'Verify')}</button>`
        : ''}
  </div>`;
}

export const emailActions: ActionTable = {
  async emailSend(app) {
    const email = typedEmail(field('ow-email'));
    if (!emailLooksRight(email)) return app.toast(tr('الإيميل مش مكتوب صح', 'That email does not look right'), true);
    const s = app.model.settings;
    if (s.email !== email) {
      s.email = email;
      app.saveSettings();
    }
    const again = codeSentBefore(email);
    const sent = await sendEmailCode(email);
    if (sent === undefined) return;
    if (sent) app.toast(again ? tr('الكود اتبعت تاني ✓', 'Code sent again ✓') : tr('الكود اتبعت ✓', 'Code sent ✓'));
    else if (again) app.toast(tr('مقدرناش نبعت دلوقتي — جرّب بعد دقيقة', 'Could not send now — try in a minute'), true);
    else app.toast(tr('مقدرناش نبعت دلوقتي — اتأكد من النت وجرّب بعد دقيقة', 'Could not send now — check the internet and try in a minute'), true);
  },
  async emailCheck(app) {
    const s = app.model.settings;
    const email = typeof s.email === 'string' ? s.email : '';
    const code = typedDigits(field('ow-ecode'));
    const right = email && code ? await emailCodeRight(email, code) : false;
    if (right === undefined) return;
    if (!right) return app.toast(tr('الكود غلط أو خلص وقته', 'Wrong or expired code'), true);
    s.emailOk = email;
    app.saveSettings();
    app.toast(tr('الإيميل اتفعّل ✓', 'Email verified ✓'));
  },
};
