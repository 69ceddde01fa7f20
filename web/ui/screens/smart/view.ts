// The reviewer: the core's findings over the whole ledger, worst first. A
// ready fix is a new sealed command through the gate, and only the owner's.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { Finding } from './findings.ts';
import { SHOWN, findings, sameFinding } from './findings.ts';
import { askActions, askCard } from './ask.ts';
import { monthCloseActions, monthCloseCard } from './month-close.ts';
import { certificateCard, goalCard, outlookActions, runningOutCard } from './outlook.ts';
import { twinActions, twinCard } from './twin.ts';

const LEVELS: Record<Finding['level'], [string, string]> = {
  red: ['مهم', 'Important'],
  gold: ['انتبه', 'Look'],
  info: ['معلومة', 'Info'],
};

const owner = (app: App): boolean => app.model.role === 'admin';

function findingView(app: App, f: Finding): TemplateResult {
  return html`<div class="finding ${f.level}" data-testid="finding" data-rule=${f.rule} data-level=${f.level}>
    <span class="tag level">${tr(...LEVELS[f.level])}</span>
    <span class="grow">${tr(f.ar, f.en)}</span>
    <span class="acts">
      ${f.fix && owner(app)
        ? html`<button class="btn sm" data-a="applyFix" data-rule=${f.rule} data-op=${f.opId ?? ''} data-fix=${f.fix.ar}>${tr(f.fix.ar, f.fix.en)}</button>`
        : nothing}
      ${f.opId ? html`<button class="btn2 sm" data-a="noteAdd" data-op=${f.opId}>${tr('ملاحظة', 'Note')}</button>` : nothing}
    </span>
  </div>`;
}

function smartPage(app: App): TemplateResult {
  return html`${reviewerCard(app)}${askCard(app)}${monthCloseCard(app)}${certificateCard(app)}${twinCard(app)}${goalCard(app)}${runningOutCard(app)}`;
}

function reviewerCard(app: App): TemplateResult {
  const found = findings(app).slice(0, SHOWN);
  return html`<section class="card pad span-all" data-testid="reviewer">
    <h2>${tr('العقل المراجع', 'The reviewer')}</h2>
    <p class="mute">${tr('بيراجع الدفتر كله بعشرين قاعدة · بيقول السبب ويقترح التصليح · إنت اللي بتوافق، والتصليح بيتسجّل سطر جديد مختوم — مفيش حاجة بتتمسح', 'Checks the whole ledger with twenty rules · says why and proposes a fix · you approve, and the fix is a new sealed line — nothing is erased')}</p>
    ${found.length
      ? found.map((f) => findingView(app, f))
      : html`<p class="good" data-testid="all-clear">${tr('كل حاجة سليمة — العشرين قاعدة عدّوا', 'All clear — all twenty checks pass')}</p>`}
  </section>`;
}

const smartActions: ActionTable = {
  ...askActions,
  ...twinActions,
  ...monthCloseActions,
  ...outlookActions,
  async applyFix(app, el) {
    if (!owner(app)) return;
    const { rule = '', op = '', fix = '' } = el.dataset;
    const finding = sameFinding(app, rule, op, fix);
    if (!finding?.fix) return;
    const label = tr(finding.fix.ar, finding.fix.en);
    if (!confirm(fill(tr('{fix}؟ هيتسجّل كسطر جديد مختوم', '{fix}? It is sealed as a new line'), { fix: label }))) return;
    await app.submit(finding.fix.cmd, tr('اتصلّح بسطر جديد في الدفتر', 'Fixed with a new line in the ledger'));
  },
};

export const smartScreen: Screen = { view: smartPage, actions: smartActions, wide: true };
