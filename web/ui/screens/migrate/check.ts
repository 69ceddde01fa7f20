// The check before anything enters: what the file holds, what is new, and
// every row that will not enter or enters with a warning.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { fill, lang, tr } from '../../shell/lang.ts';
import type { ImportPlan } from './state.ts';
import { KINDS, migrate } from './state.ts';

const SHOWN_ISSUES = 200;

export function kindLabel(kind: string | null): string {
  const row = KINDS.find(([key]) => key === kind);
  return row ? tr(row[1], row[2]) : tr('نوع مش معروف', 'Unknown kind');
}

function issueList(plan: ImportPlan): TemplateResult {
  if (!plan.issues.length) return html`<p class="ok" data-testid="mg-no-issues">${tr('مفيش مشاكل', 'No problems')}</p>`;
  return html`<ul class="mg-issues" data-testid="mg-issues">
    ${plan.issues.slice(0, SHOWN_ISSUES).map(
      // The message's own language sets its direction, not a quoted name at its start.
      (i) => html`<li class=${i.level === 'red' ? 'bad' : 'warn'}><b>${tr('سطر', 'Row')} ${i.row}</b> <bdi dir=${lang() === 'ar' ? 'rtl' : 'ltr'}>${tr(i.ar, i.en)}</bdi></li>`,
    )}
  </ul>`;
}

export function progressBar(): TemplateResult | typeof nothing {
  const p = migrate.progress;
  if (!p) return nothing;
  return html`<div class="mg-progress" data-testid="mg-progress" role="progressbar" aria-valuemin="0" aria-valuemax=${p.total} aria-valuenow=${p.done}>
    <div class="mg-bar" style="width:${p.total ? Math.round((p.done * 100) / p.total) : 100}%"></div>
    <span dir="ltr">${p.done} / ${p.total}</span>
  </div>`;
}

export function checkCard(app: App): TemplateResult | typeof nothing {
  const plan = migrate.plan;
  if (!plan) return nothing;
  const already = plan.commands.length - plan.fresh;
  const red = plan.issues.some((i) => i.level === 'red');
  return html`<section class="card pad" data-testid="mg-check">
    <h2>${tr('منطقة الفحص قبل الدخول', 'The check before anything enters')}</h2>
    <p data-testid="mg-summary"><bdi>${migrate.fileName}</bdi> · ${kindLabel(plan.kind)} ·
      <span data-testid="mg-rows">${plan.rows}</span> ${tr('سطر', 'rows')} ·
      <span data-testid="mg-fresh">${plan.fresh}</span> ${tr('عملية جديدة', 'new operations')} ·
      <span data-testid="mg-already">${already}</span> ${tr('موجودة قبل كده', 'already in')}</p>
    ${issueList(plan)}
    ${red ? html`<p class="bad">${tr('السطور الحمرا مش هتدخل — صلّحها في الملف وارفعه تاني، والباقي يدخل عادي', 'Red rows will not enter — fix them in the file and upload again; the rest enters normally')}</p>` : nothing}
    ${progressBar()}
    <button class="btn" data-a="mgEnter" data-testid="mg-enter" ?disabled=${plan.fresh === 0 || !!migrate.progress || app.model.saving}>
      ${fill(tr('دخّل {n} عملية', 'Enter {n} operations'), { n: plan.fresh })}</button>
  </section>`;
}
