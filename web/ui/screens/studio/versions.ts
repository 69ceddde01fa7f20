// Every save is a version: go back to any, or to the original functions.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { localMinute } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { studioOf, useVersion } from './store.ts';

const SHOWN = 15;

const when = (at: string): string => localMinute(new Date(at));

export function versionsCard(app: App): TemplateResult {
  const { versions, active } = studioOf(app);
  const newest = versions.map((v, i) => ({ v, i })).reverse().slice(0, SHOWN);
  return html`<section class="card pad" data-testid="sd-versions">
    <h3>${tr('النسخ والاستعادة', 'Versions and restore')}</h3>
    <p class="hint">${tr('كل حفظ بيعمل نسخة. ترجع لأي نسخة، أو ترجّع البرنامج لأصله. ولا مرة البيانات أو العمليات بتتلمس', 'Every save makes a version. Go back to any one, or return the program to its original. Data and operations are never touched')}</p>
    ${active < 0 ? html`<p class="good">${tr('البرنامج شغّال بوظائفه الأساسية دلوقتي', 'The program runs with its original functions now')}</p>` : ''}
    ${newest.map(
      ({ v, i }) => html`<div class="trow">
        <span class="num">${when(v.at)}</span>
        <span>${fill(tr('{n} زرار', '{n} buttons'), { n: v.recipes.length })}</span>
        ${i === active
          ? html`<span class="tag">${tr('الشغّالة', 'Active')}</span>`
          : html`<button class="btn2 sm" data-a="sdVer" data-i=${i}>${tr('ارجع للنسخة دي', 'Use this version')}</button>`}
      </div>`,
    )}
    <button class="btn2" data-a="sdRestore" ?disabled=${active < 0}>${tr('استعادة الوظائف الأساسية', 'Restore the original functions')}</button>
  </section>`;
}

export const versionActions: ActionTable = {
  sdVer(app, el) {
    useVersion(app, Number(el.dataset.i));
    app.toast(tr('رجعت للنسخة دي ✓', 'This version is active ✓'));
  },
  sdRestore(app) {
    const ask = tr(
      'كل الأزرار الخاصة هتختفي والبرنامج يرجع لأصله. البيانات والعمليات مش هتتلمس، والنسخ بتفضل محفوظة. كمّل؟',
      'All your buttons disappear and the program returns to its original. Data and operations are not touched, and versions stay saved. Go on?',
    );
    if (!window.confirm(ask)) return;
    useVersion(app, -1);
    app.toast(tr('رجع البرنامج لوظائفه الأساسية ✓', 'Back to the original functions ✓'));
  },
};
