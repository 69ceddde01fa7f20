// The engine's self-check, run only when asked: it rebuilds every balance
// from the log, which is too slow to do at every draw.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { ask } from '../../shell/ask.ts';

interface AuditRun {
  problems: string[];
  operations: number;
}

const lastRun = (app: App): AuditRun | undefined => app.model.local.audit as AuditRun | undefined;

export const auditorActions: ActionTable = {
  audit(app) {
    app.model.local.audit = { problems: ask<string[]>(app, 'audit', {}, [tr('المراجعة ما اشتغلتش', 'The check did not run')]), operations: app.model.ledger?.count ?? 0 };
  },
};

function outcome(run: AuditRun): TemplateResult {
  if (run.problems.length) return html`<div class="finding red" data-testid="audit-problems">${run.problems.map((p) => html`<div>${p}</div>`)}</div>`;
  return html`<p class="good" data-testid="audit-ok">✓ ${fill(tr('كل الدفاتر متطابقة — {n} عملية', 'All books agree — {n} operations'), { n: run.operations })}</p>`;
}

export function auditorCard(app: App): TemplateResult {
  const run = lastRun(app);
  return html`<section class="card pad" data-testid="auditor">
    <h2>${tr('المراجع الآلي', 'The auditor')}</h2>
    <p class="mute">${tr('يعيد بناء كل الأرصدة من الدفتر ويقارن', 'Rebuilds every balance from the ledger and compares')}</p>
    <div class="row"><button class="btn2" data-a="audit">${tr('راجع دلوقتي', 'Audit now')}</button></div>
    ${run ? outcome(run) : nothing}
  </section>`;
}
