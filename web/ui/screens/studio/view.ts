// The Studio: describe a button in words, edit and try it, save it as a
// new version, and keep every version to go back to.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { listenOnce } from '../../shell/speech.ts';
import { editorActions, editorCard, openDraft } from './editor.ts';
import { buttonsCard, listActions } from './list.ts';
import { marketActions, marketCard } from './market.ts';
import type { Step } from './store.ts';
import { versionActions, versionsCard } from './versions.ts';

const DESC = 'sd-desc';

interface Described {
  name: string;
  steps: Step[];
  notUnderstood: string[];
}

function describeCard(): TemplateResult {
  return html`<section class="card pad">
    <h3>${tr('وصّف الزرار بكلامك', 'Describe the button in your words')}</h3>
    <textarea id=${DESC} rows="3" placeholder=${tr('مثلاً: زرار اسمه إيجار يدفع مصروف إيجار 3000 من الخزنة وبعدين يبعت واتساب بمبيعات النهارده', 'e.g. a button called Rent pays a rent expense of 3000 from cash then sends a WhatsApp with today’s sales')}
      aria-label=${tr('وصّف الزرار بكلامك', 'Describe the button in your words')}></textarea>
    <div class="row">
      <button class="btn" data-a="sdParse">${tr('افهم واعمله', 'Understand and build it')}</button>
      <button class="btn2" data-a="sdVoice">🎤 ${tr('قول بالصوت', 'Say it')}</button>
    </div>
  </section>`;
}

function studioPage(app: App): TemplateResult {
  return html`<div class="studio">${describeCard()}${editorCard(app)}${buttonsCard(app)}${versionsCard(app)}${marketCard(app)}</div>`;
}

const describeActions: ActionTable = {
  sdParse(app) {
    const text = field(DESC).trim();
    if (!text) return app.toast(tr('اكتب وصف الزرار', 'Describe the button'), true);
    const found = ask<Described | null>(app, 'describeToButton', { text }, null);
    if (!found) return;
    const place = found.steps.some((s) => s.k === 'sale') ? 'sell' : 'home';
    openDraft(app, { id: '', name: found.name, icon: '⭐', place, steps: found.steps, desc: text }, found.notUnderstood);
  },
  async sdVoice(app) {
    const heard = await listenOnce(app, tr('الجهاز ده ما بيسمعش — اكتب الوصف', 'This device cannot listen — type it'));
    const input = document.getElementById(DESC) as HTMLTextAreaElement | null;
    if (heard && input) input.value = heard;
  },
};

export const studioScreen: Screen = {
  view: studioPage,
  actions: { ...describeActions, ...editorActions, ...listActions, ...versionActions, ...marketActions },
};
