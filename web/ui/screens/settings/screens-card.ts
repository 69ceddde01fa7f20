// Which optional screens show, the simple/accountant mode, text size and
// the idle lock: each change is saved at once.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { SECTIONS } from '../../shell/section-table.ts';
import { fill, tr } from '../../shell/lang.ts';
import { canOpen } from '../../shell/navigation.ts';
import { idleMinutes } from '../../shell/settings.ts';
import { ZOOM_STEPS, zoomPercent } from '../../shell/zoom.ts';

const OPTIONAL = ['kitchen', 'delivery', 'promos', 'crm', 'procure', 'payroll', 'assets', 'bank', 'recurring', 'studio', 'edge', 'scanner', 'migrate'];
const LOCK_MINUTES = [0, 1, 3, 5, 10, 15, 30];

export function screensCard(app: App): TemplateResult {
  const s = app.model.settings;
  const admin = { ...s, mode: 'acct' as const };
  const zoom = ZOOM_STEPS.includes((s.zoom ?? 1) as (typeof ZOOM_STEPS)[number]) ? (s.zoom ?? 1) : 1;
  return html`<section class="card pad" data-testid="screens">
    <h2>${tr('الشاشات اللي تظهر', 'Screens that show')}</h2>
    ${OPTIONAL.map((key) => {
      const section = SECTIONS.get(key)!;
      return html`<label class="check"><input type="checkbox" data-a="sectionToggle" data-key=${key}
        .checked=${canOpen(section, 'admin', admin)} />${tr(...section.title)}</label>`;
    })}
    <div class="row" role="radiogroup">
      <button class="btn2 sm ${s.mode !== 'acct' ? 'on' : ''}" data-a="modeSet" data-mode="simple">${tr('بسيط (المالك والموظفين)', 'Simple (owner and staff)')}</button>
      <button class="btn2 sm ${s.mode === 'acct' ? 'on' : ''}" data-a="modeSet" data-mode="acct">${tr('المحاسب (كل التفاصيل)', 'Accountant (every detail)')}</button>
    </div>
    <label>${tr('حجم الكلام', 'Text size')}
      <select id="s-zoom" data-a="zoomSet">
        ${ZOOM_STEPS.map((z) => html`<option value=${z} ?selected=${z === zoom}>${zoomPercent(z)}%${z === 1 ? tr(' · العادي', ' · normal') : ''}</option>`)}
      </select></label>
    <label>${tr('يقفل لوحده بعد', 'Locks by itself after')}
      <select id="s-lock" data-a="lockSet">
        ${LOCK_MINUTES.map((n) => html`<option value=${n} ?selected=${n === idleMinutes(s, navigator.userAgent)}>${n === 0 ? tr('ماتقفلش', 'Never') : fill(tr('{n} دقيقة', '{n} min'), { n })}</option>`)}
      </select></label>
  </section>`;
}

const selected = (el: HTMLElement) => Number((el as HTMLSelectElement).value);

export const screensActions: ActionTable = {
  sectionToggle(app, el) {
    const s = app.model.settings;
    s.sections = { ...s.sections, [el.dataset.key!]: (el as HTMLInputElement).checked };
    app.saveSettings();
  },
  modeSet(app, el) {
    app.model.settings.mode = el.dataset.mode === 'acct' ? 'acct' : 'simple';
    app.saveSettings();
  },
  zoomSet(app, el) {
    app.model.settings.zoom = selected(el);
    app.saveSettings();
  },
  lockSet(app, el) {
    app.model.settings.lockMin = selected(el);
    app.saveSettings();
    app.toast(tr('اتحفظت', 'Saved'));
  },
};
