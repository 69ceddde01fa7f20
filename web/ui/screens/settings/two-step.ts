// The owner's second step: a one-time code from an authenticator app after
// the password. Its secret lives in the device's protected storage, never in
// the settings record.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { unsafeSVG } from 'lit-html/directives/unsafe-svg.js';
import QRCode from 'qrcode';
import { ProtectedStore } from '../../../device/protected-store.ts';
import type { ActionTable, App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { field } from '../../shell/fields.ts';
import { TOTP_SECRET, codeIsRight, codeStep, enrolmentAddress, newTotpSecret } from '../login/totp.ts';

const TOTP_DRAFT = 'totpDraft';

interface Draft {
  secret: string;
  // The QR library's drawing of the enrolment address; no user text in it.
  qr: string;
}

export function twoStepBlock(app: App): TemplateResult | typeof nothing {
  const s = app.model.settings;
  if (!s.pwHash) return nothing;
  if (!ProtectedStore.available())
    return html`<p class="mute">${tr('التحقق بخطوتين بيتشغّل من جهاز القبطان', 'Two-step check is set up on the captain PC')}</p>`;
  if (s.totp)
    return html`<div data-testid="two-step-on">
      <p class="tag good">${tr('التحقق بخطوتين شغّال', 'Two-step check is on')}</p>
      <label>${tr('الكود الحالي من التطبيق', 'The current code from the app')}<input id="totp-off" inputmode="numeric" maxlength="12" autocomplete="one-time-code" /></label>
      <button class="btn2" data-a="totpOff">${tr('اقفل التحقق بخطوتين', 'Turn off two-step check')}</button>
    </div>`;
  const draft = app.model.local.totpDraft as Draft | undefined;
  if (!draft) return html`<button class="btn2" data-a="totpStart">${tr('شغّل التحقق بخطوتين', 'Turn on two-step check')}</button>`;
  const last4 = draft.secret.slice(-4);
  return html`<div data-testid="two-step-setup">
    <p>${tr('1. افتح Google Authenticator واضغط + وصوّر الكود ده', '1. Open Google Authenticator, tap + and scan this code')}</p>
    <div class="qrbox">${unsafeSVG(draft.qr)}</div>
    <p class="finding gold">${fill(tr('لو في التطبيق سطر قديم لقورفانا امسحه، واستخدم السطر اللي آخره {last4}', 'If the app has an older Qorvana entry, remove it and use the one ending in {last4}'), { last4 })}</p>
    <p class="code" dir="ltr" data-testid="totp-secret">${draft.secret}</p>
    <label>${tr('2. اكتب الكود اللي ظهر في التطبيق', '2. Enter the code the app shows')}<input id="totp-new" inputmode="numeric" maxlength="12" autocomplete="one-time-code" /></label>
    <button class="btn" data-a="totpOn">${tr('شغّل', 'Turn on')}</button>
  </div>`;
}

export const twoStepActions: ActionTable = {
  async totpStart(app) {
    const secret = newTotpSecret();
    await (await ProtectedStore.open()).save(TOTP_DRAFT, secret);
    const s = app.model.settings;
    const account = String(s.ownerUser || s.shopName || 'owner');
    app.model.local.totpDraft = { secret, qr: await QRCode.toString(enrolmentAddress(secret, account), { type: 'svg', margin: 0 }) } satisfies Draft;
  },
  async totpOn(app) {
    const store = await ProtectedStore.open();
    const secret = await store.read(TOTP_DRAFT);
    if (!secret) return;
    const typed = field('totp-new');
    if (codeIsRight(secret, typed)) {
      await store.save(TOTP_SECRET, secret);
      await store.remove(TOTP_DRAFT);
      app.model.settings.totp = true;
      app.saveSettings();
      app.model.local.totpDraft = undefined;
      return app.toast(tr('التحقق بخطوتين اشتغل', 'Two-step check is on'));
    }
    // Right code, wrong clock: the phone and the device disagree on the time.
    const step = codeStep(secret, typed, Date.now(), 60);
    if (step !== undefined)
      return app.toast(fill(tr('الكود صح بس ساعة الجهاز والموبايل بينهم {m} دقيقة — ظبّط الوقت التلقائي عليهم', 'The code is right but the clocks differ by {m} minutes — turn on automatic time'), { m: Math.round(Math.abs(step) / 2) }), true);
    app.toast(fill(tr('ده مش كود الحساب ده — استخدم السطر اللي جنب اسمه {last4}', "That is not this account's code — use the entry named {last4}"), { last4: secret.slice(-4) }), true);
  },
  async totpOff(app) {
    const store = await ProtectedStore.open();
    const secret = await store.read(TOTP_SECRET);
    if (!secret || !codeIsRight(secret, field('totp-off'))) return app.toast(tr('اكتب الكود الحالي من التطبيق', 'Enter the current code from the app'), true);
    await store.remove(TOTP_SECRET);
    app.model.settings.totp = false;
    app.saveSettings();
    app.toast(tr('التحقق بخطوتين اتقفل', 'Two-step check is off'));
  },
};
