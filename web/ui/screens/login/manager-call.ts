// "Call the manager": what a cashier may not do alone, a manager (or the
// owner) approves on the spot with their own credentials. The approved
// action runs as the approver, so its events carry them in `by`; whoever was
// signed in is back afterwards, whatever happened.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App, ManagerCall, Role, User } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { clearFailures, countFailure, heldBack } from './failures.ts';
import { ownerCredentialsMatch } from './owner-check.ts';
import { staffFromFields } from './staff-hash.ts';

export async function callManager(app: App, call: ManagerCall): Promise<void> {
  if (app.model.role === 'admin') return call.run(app);
  app.model.managerCall = call;
  app.model.focus = { id: 'mg-user', value: '' };
}

export function managerSheet(app: App): TemplateResult | typeof nothing {
  const call = app.model.managerCall;
  if (!call) return nothing;
  return html`<div class="sheet" data-testid="manager-call">
    <div class="sheet-panel" role="dialog" aria-label=${tr('نداء المدير', 'Call the manager')}>
      <h2>${tr('نداء المدير', 'Call the manager')}</h2>
      <p>${call.why}</p>
      <label>${tr('اسم المستخدم (أو سيبه فاضي واكتب الكود)', 'Username (or leave it empty and type the code)')}<input id="mg-user" autocomplete="off" /></label>
      <label>${tr('كلمة السر أو كود المدير', 'Password or manager code')}<input id="mg-pass" type="password" autocomplete="off" /></label>
      <div class="row">
        <button class="btn" data-a="gateOk">${tr('وافق', 'Approve')}</button>
        <button class="btn2" data-a="gateNo">${tr('إلغاء', 'Cancel')}</button>
      </div>
    </div>
  </div>`;
}

// The owner (username aside from case, and the password), or an active
// staff member whose stored role is manager.
async function approver(app: App, user: string, password: string): Promise<User | undefined> {
  if (user.trim() && (await ownerCredentialsMatch(app, user, password))) return { id: 'owner', name: '' };
  const member = staffFromFields(app, user, password, user.trim() ? '' : password);
  return member?.role === 'manager' ? { id: member.id, name: member.name } : undefined;
}

export const managerActions: ActionTable = {
  async gateOk(app) {
    const call = app.model.managerCall;
    if (!call) return;
    const wait = heldBack(app);
    if (wait) return app.toast(wait, true);
    const who = await approver(app, field('mg-user'), field('mg-pass'));
    if (!who) {
      countFailure(app);
      return app.toast(tr('البيانات دي مش لمدير', 'These are not a manager’s details'), true);
    }
    clearFailures(app);
    app.model.managerCall = undefined;
    await asApprover(app, who, call.run);
  },
  gateNo(app) {
    app.model.managerCall = undefined;
  },
};

async function asApprover(app: App, who: User, run: ManagerCall['run']): Promise<void> {
  const m = app.model;
  const before: [Role | null, User] = [m.role, m.user];
  m.role = 'admin';
  m.user = who;
  try {
    await run(app);
  } finally {
    [m.role, m.user] = before;
  }
}
