// The button editor: fields, steps with their own fields, the trial on a
// throwaway copy of the books, and saving (only after a passed trial).
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { errorText } from '../../shell/error-texts.ts';
import { field } from '../../shell/fields.ts';
import { localDay, newOpId } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { SECTIONS } from '../../shell/section-table.ts';
import { currencyCode } from '../../shell/settings.ts';
import { ACCOUNTS, EXPENSE_KINDS, STEP_SCREENS, stepText } from './describe.ts';
import { activeButtons, saveVersion } from './store.ts';
import type { Button, Place, Step } from './store.ts';

interface Trial {
  ok: boolean;
  steps: { index: number; ok: boolean; code?: string }[];
}

export interface Draft {
  button: Button;
  trial?: Trial;
  // Pieces of the description that were not understood.
  notUnderstood: string[];
}

export const draftOf = (app: App): Draft | undefined => app.model.local.draft as Draft | undefined;
export const openDraft = (app: App, button: Button, notUnderstood: string[] = []): void => {
  app.model.local.draft = { button: structuredClone(button), notUnderstood } satisfies Draft;
};

const NAME_MAX = 30;
const ICON_MAX = 4;

function failText(code: string): string {
  if (code === 'UNKNOWN_ITEM') return tr('فيه صنف مش لاقيينه — اكتب اسمه زي ما هو في الأصناف', 'An item was not found — write it as in Products');
  if (code === 'NO_AMOUNT') return tr('المبلغ ناقص', 'The amount is missing');
  return errorText(code);
}

const options = (rows: readonly (readonly [string, string, string])[], chosen?: string) =>
  rows.map((r) => html`<option value=${r[0]} ?selected=${r[0] === chosen}>${tr(r[1], r[2])}</option>`);

function stepFields(step: Step, i: number): TemplateResult | typeof nothing {
  const input = (f: string, value: string, label: string) =>
    html`<label>${label}<input inputmode="decimal" data-input="sdStep" data-i=${i} data-f=${f} .value=${value} autocomplete="off" /></label>`;
  const select = (f: string, rows: readonly (readonly [string, string, string])[], chosen: string | undefined, label: string) =>
    html`<label>${label}<select data-a="sdStep" data-i=${i} data-f=${f}>${options(rows, chosen)}</select></label>`;
  const amount = input('amount', step.amount && String(step.amount) !== '0' ? String(step.amount) : '', tr('المبلغ', 'Amount'));
  if (step.k === 'expense')
    return html`<div class="row">${amount}${select('category', EXPENSE_KINDS, step.category, tr('النوع', 'Kind'))}${select('from', ACCOUNTS, step.from, tr('من', 'From'))}</div>`;
  if (step.k === 'transfer')
    return html`<div class="row">${amount}${select('from', ACCOUNTS, step.from, tr('من', 'From'))}${select('to', ACCOUNTS, step.to, tr('إلى', 'To'))}</div>`;
  if (step.k === 'whatsapp')
    return html`<textarea rows="3" data-input="sdStep" data-i=${i} data-f="text" .value=${step.text ?? ''} aria-label=${tr('الرسالة', 'Message')}></textarea>`;
  return nothing;
}

function stepRow(draft: Draft, step: Step, i: number): TemplateResult {
  const result = draft.trial?.steps.find((s) => s.index === i);
  const failed = result && !result.ok;
  return html`<li class="card pad step ${failed ? 'bad' : ''}" data-testid="sd-step">
    <div class="trow"><span>${stepText(step)}</span>
      <button class="btn2 sm" data-a="sdRemove" data-i=${i} aria-label=${tr('امسح الخطوة', 'Remove the step')}>✕</button></div>
    ${stepFields(step, i)}
    ${failed ? html`<p class="warnt">${failText(result.code ?? 'FAILED')}</p>` : nothing}
  </li>`;
}

function trialNote(draft: Draft): TemplateResult {
  if (!draft.trial)
    return html`<p class="hint">${tr('لازم تجرّب الأول قبل الحفظ. التجربة بتتعمل على نسخة في الذاكرة، والدفتر الحقيقي مابيتلمسش', 'Try first before saving. The trial runs on a copy in memory; the real books are never touched')}</p>`;
  return draft.trial.ok
    ? html`<p class="good" data-testid="sd-passed">${tr('✅ التجربة نجحت على نسخة من الدفتر، والدفتر الحقيقي ما اتلمسش. تقدر تحفظ', '✅ The trial passed on a copy of the books; the real books were not touched. You can save')}</p>`
    : html`<p class="warnt" data-testid="sd-failed">${tr('التجربة وقفت عند الخطوات اللي عليها علامة حمرا، صلّحها وجرّب تاني', 'The trial stopped at the steps marked in red; fix them and try again')}</p>`;
}

function addList(): TemplateResult {
  const screens = STEP_SCREENS.map((key) => {
    const section = SECTIONS.get(key);
    return html`<option value="goto:${key}">${fill(tr('افتح شاشة {title}', 'Open {title}'), { title: section ? tr(...section.title) : key })}</option>`;
  });
  return html`<select data-a="sdAdd" aria-label=${tr('ضيف خطوة…', 'Add a step…')}>
    <option value="">${tr('ضيف خطوة…', 'Add a step…')}</option>
    <option value="expense">${tr('مصروف', 'Expense')}</option>
    <option value="transfer">${tr('تحويل فلوس', 'Move money')}</option>
    <option value="whatsapp">${tr('رسالة واتساب', 'WhatsApp message')}</option>
    ${screens}
  </select>`;
}

export function editorCard(app: App): TemplateResult | typeof nothing {
  const draft = draftOf(app);
  if (!draft) return nothing;
  const b = draft.button;
  return html`<section class="card pad editor" data-testid="sd-editor">
    <h3>${b.id ? tr('تعديل زرار', 'Edit a button') : tr('زرار جديد', 'New button')}</h3>
    ${draft.notUnderstood.length
      ? html`<p class="warnt">${fill(tr('ماقدرتش أفهم: {pieces}', 'Could not understand: {pieces}'), { pieces: draft.notUnderstood.join(' · ') })}</p>`
      : nothing}
    <div class="row">
      <label>${tr('اسم الزرار', 'Button name')}<input id="sd-name" maxlength=${NAME_MAX} .value=${b.name} autocomplete="off" /></label>
      <label>${tr('أيقونة (إيموجي)', 'Icon (emoji)')}<input id="sd-icon" maxlength=${ICON_MAX} .value=${b.icon} autocomplete="off" /></label>
      <label>${tr('يظهر في', 'Shows on')}<select id="sd-place">
        <option value="home" ?selected=${b.place === 'home'}>${tr('الرئيسية', 'Home')}</option>
        <option value="sell" ?selected=${b.place === 'sell'}>${tr('شاشة البيع', 'Sell screen')}</option>
      </select></label>
    </div>
    <ol class="steps">${b.steps.map((s, i) => stepRow(draft, s, i))}</ol>
    ${addList()}
    <p class="hint">${tr('في رسالة الواتساب تقدر تكتب {sales} للمبيعات و {profit} للربح و {drawer} للدرج و {date} للتاريخ', 'In the WhatsApp text use {sales}, {profit}, {drawer} and {date}')}</p>
    ${trialNote(draft)}
    <div class="row">
      <button class="btn2" data-a="sdDry">${tr('جرّب على نسخة من دفترك', 'Try on a copy of your books')}</button>
      <button class="btn" data-a="sdSave" ?disabled=${!draft.trial?.ok}>${tr('احفظ الزرار', 'Save the button')}</button>
      <button class="btn2" data-a="sdCancel">${tr('إلغاء', 'Cancel')}</button>
    </div>
  </section>`;
}

const NEW_STEPS: Record<string, () => Step> = {
  expense: () => ({ k: 'expense', category: 'other', amount: 0, from: 'CASH:main' }),
  transfer: () => ({ k: 'transfer', from: 'CASH:main', to: 'BANK', amount: 0 }),
  whatsapp: () => ({ k: 'whatsapp', text: '{shop} · {date}\nمبيعات النهارده {sales}' }),
};

// Any change to a step makes the last trial stale.
function changed(draft: Draft): void {
  draft.trial = undefined;
}

export const editorActions: ActionTable = {
  sdStep(app, el) {
    const draft = draftOf(app);
    const step = draft?.button.steps[Number(el.dataset.i)];
    const name = el.dataset.f;
    if (!draft || !step || !name) return;
    (step as unknown as Record<string, unknown>)[name] = (el as HTMLInputElement).value;
    changed(draft);
  },
  sdAdd(app, el) {
    const draft = draftOf(app);
    const choice = (el as HTMLSelectElement).value;
    if (!draft || !choice) return;
    const step = choice.startsWith('goto:') ? { k: 'goto', view: choice.slice(5) } : NEW_STEPS[choice]?.();
    if (step) draft.button.steps.push(step);
    changed(draft);
  },
  sdRemove(app, el) {
    const draft = draftOf(app);
    if (!draft) return;
    draft.button.steps.splice(Number(el.dataset.i), 1);
    changed(draft);
  },
  sdDry(app) {
    const draft = draftOf(app);
    if (!draft) return;
    const b = draft.button;
    b.name = field('sd-name').trim().slice(0, NAME_MAX);
    b.icon = field('sd-icon').trim().slice(0, ICON_MAX) || '⭐';
    b.place = (field('sd-place') || 'home') as Place;
    const answer = app.core.call('trialRun', {
      steps: b.steps,
      day: localDay(),
      nowMs: Date.now(),
      currency: currencyCode(app.model.settings),
      actor: app.model.user.id,
    });
    draft.trial = answer.ok ? (answer.value as Trial) : { ok: false, steps: [] };
  },
  sdSave(app) {
    const draft = draftOf(app);
    if (!draft?.trial?.ok) return;
    const button = { ...draft.button, id: draft.button.id || newOpId() };
    saveVersion(app, [...activeButtons(app).filter((b) => b.id !== button.id), button]);
    app.model.local.draft = undefined;
    app.toast(fill(tr('الزرار «{name}» اتحفظ ✓', '“{name}” saved ✓'), { name: button.name }));
  },
  sdCancel(app) {
    app.model.local.draft = undefined;
  },
};
