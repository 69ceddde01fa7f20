// "Your buttons": the active set, each to run, edit, remove or share.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { stepText } from './describe.ts';
import { openDraft } from './editor.ts';
import { runButton } from './run.ts';
import { activeButtons, saveVersion } from './store.ts';
import type { Button } from './store.ts';

const placeName = (b: Button) => (b.place === 'sell' ? tr('البيع', 'Sell') : tr('الرئيسية', 'Home'));

export function buttonsCard(app: App): TemplateResult | typeof nothing {
  const buttons = activeButtons(app);
  if (!buttons.length) return nothing;
  return html`<section class="card pad" data-testid="sd-list">
    <h3>${tr('أزرارك', 'Your buttons')}</h3>
    ${buttons.map(
      (b) => html`<div class="trow">
        <span><span aria-hidden="true">${b.icon}</span> <b><bdi>${b.name}</bdi></b> · ${b.steps.map(stepText).join(' ← ')} · <span class="tag">${placeName(b)}</span></span>
        <span class="row">
          <button class="btn2 sm" data-a="recipeRun" data-id=${b.id} aria-label=${tr('شغّل', 'Run')}>▶</button>
          <button class="btn2 sm" data-a="sdEdit" data-id=${b.id}>${tr('تعديل', 'Edit')}</button>
          <button class="btn2 sm" data-a="sdDel" data-id=${b.id} aria-label=${tr('امسح', 'Remove')}>✕</button>
          <button class="btn2 sm" data-a="mkShare" data-id=${b.id}>${tr('شارك في السوق', 'Share')}</button>
        </span>
      </div>`,
    )}
  </section>`;
}

const byId = (app: App, id?: string) => activeButtons(app).find((b) => b.id === id);

export const listActions: ActionTable = {
  recipeRun(app, el) {
    const button = byId(app, el.dataset.id);
    if (button) return runButton(app, button);
  },
  sdEdit(app, el) {
    const button = byId(app, el.dataset.id);
    if (button) openDraft(app, button);
  },
  sdDel(app, el) {
    const id = el.dataset.id;
    if (!byId(app, id)) return;
    if (!window.confirm(tr('تشيل الزرار ده؟ (النسخة القديمة بتفضل محفوظة)', 'Remove this button? (the old version stays saved)'))) return;
    saveVersion(app, activeButtons(app).filter((b) => b.id !== id));
  },
};
