// Staff: the owner adds people with a role and either a username and
// password or a six-digit code shown once on a printable card.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { unsafeSVG } from 'lit-html/directives/unsafe-svg.js';
import QRCode from 'qrcode';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { ROLE_TITLES } from '../../shell/navigation.ts';
import { field } from '../../shell/fields.ts';
import { passwordGoodEnough } from '../login/password.ts';
import type { StaffMember } from '../login/staff-hash.ts';
import { codeHash, newStaffCode, staffList, userHash } from '../login/staff-hash.ts';
import { newOpId } from '../../shell/ids.ts';

const ROLES: StaffMember['role'][] = ['cashier', 'stock', 'accountant', 'manager'];

// The card of a code just made: shown until the page moves on, never again.
interface CodeCard {
  name: string;
  code: string;
  // The QR library's own drawing of "QV1:" and the code; no user text in it.
  qr: string;
}

export function staffCard(app: App): TemplateResult {
  const staff = staffList(app.core);
  const card = app.model.local.staffCard as CodeCard | undefined;
  return html`<section class="card pad" data-testid="staff">
    <h2>${tr('الموظفين', 'Staff')}</h2>
    <label>${tr('الاسم', 'Name')}<input id="st-name" /></label>
    <label>${tr('الدور', 'Role')}
      <select id="st-role">${ROLES.map((r) => html`<option value=${r}>${tr(...ROLE_TITLES[r])}</option>`)}</select></label>
    <label>${tr('اسم مستخدم (اختياري)', 'Username (optional)')}<input id="st-user" autocomplete="off" /></label>
    <label>${tr('كلمة السر', 'Password')}<input id="st-pass" type="password" autocomplete="new-password" /></label>
    <button class="btn2" data-a="staffAdd">${tr('ضيف موظف', 'Add staff')}</button>
    ${card ? codeCard(card) : nothing}
    <ul class="staff-list">
      ${staff.map(
        (s) => html`<li data-testid="staff-row">
          <b>${s.name}</b> · ${tr(...ROLE_TITLES[s.role])}
          ${s.active
            ? html`<button class="btn2 sm" data-a="staffCode" data-id=${s.id}>${tr('كود جديد', 'New code')}</button>
                <button class="btn2 sm" data-a="staffOff" data-id=${s.id}>${tr('وقّفه', 'Disable')}</button>`
            : html`<span class="tag">${tr('موقوف', 'Disabled')}</span>`}
        </li>`,
      )}
    </ul>
  </section>`;
}

function codeCard(card: CodeCard): TemplateResult {
  return html`<div class="staffcard" data-testid="staff-code">
    <b>${card.name}</b>
    <div class="code big" dir="ltr">${card.code.split('').join(' ')}</div>
    <div class="qrbox">${unsafeSVG(card.qr)}</div>
    <p>${tr('الكود بيظهر مرة واحدة بس — اطبعه أو صوّره للموظف', 'The code shows only once — print it or photograph it for the employee')}</p>
    <button class="btn2 noprint" data-a="print">${tr('اطبع الكارت', 'Print the card')}</button>
  </div>`;
}

async function showCode(app: App, name: string, code: string): Promise<void> {
  app.model.local.staffCard = { name, code, qr: await QRCode.toString(`QV1:${code}`, { type: 'svg', margin: 0 }) } satisfies CodeCard;
}

export const staffActions: ActionTable = {
  async staffAdd(app) {
    const name = field('st-name').trim();
    const role = field('st-role') as StaffMember['role'];
    const user = field('st-user').trim();
    const password = field('st-pass');
    if (!name || !ROLES.includes(role)) return app.toast(tr('اكتب اسم الموظف', 'Enter the name'), true);
    if (user && !passwordGoodEnough(password))
      return app.toast(tr('كلمة سر الموظف 8 حروف على الأقل وفيها رقم', 'Staff password needs 8+ characters with a digit'), true);
    const code = user ? undefined : newStaffCode(app);
    const hash = code ? codeHash(app, code) : userHash(app, user, password);
    const added = await app.submit({ type: 'staffUpsert', staff: { id: newOpId(), name, role, codeHash: hash, active: true } }, tr('الموظف اتضاف', 'Staff added'));
    if (!added) return;
    for (const id of ['st-name', 'st-user', 'st-pass']) (document.getElementById(id) as HTMLInputElement).value = '';
    if (code) await showCode(app, name, code);
  },
  async staffCode(app, el) {
    const member = staffList(app.core).find((s) => s.id === el.dataset.id);
    if (!member) return;
    const code = newStaffCode(app);
    const done = await app.submit({ type: 'staffUpsert', staff: { ...member, codeHash: codeHash(app, code), active: true } }, tr('الكود القديم بطّل', 'The old code stopped working'));
    if (done) await showCode(app, member.name, code);
  },
  async staffOff(app, el) {
    await app.submit({ type: 'staffDisable', id: el.dataset.id }, tr('الموظف اتوقف وعملياته فضلت زي ما هي', 'Staff disabled; their operations stay as they are'));
  },
  print: () => window.print(),
};
