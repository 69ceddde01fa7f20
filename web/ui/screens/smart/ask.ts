// "Ask your books": a question typed, spoken or picked, answered by the core
// from the shop's own entries on this device.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { lang, tr } from '../../shell/lang.ts';
import { currencyCode } from '../../shell/settings.ts';

interface Answer {
  ar: string;
  en: string;
}

// Ready questions always ask in Arabic, whatever the screen's language.
const READY: [string, string][] = [
  ['ليه الربح قل؟', 'Why did profit drop?'],
  ['بعت كام؟', 'Sales?'],
  ['أكتر صنف كسبني؟', 'Best product?'],
  ['مين عليه فلوس؟', 'Who owes?'],
  ['صرفت كام؟', 'Expenses?'],
];

interface Listener {
  lang: string;
  onresult: ((e: { results: ArrayLike<ArrayLike<{ transcript: string }>> }) => void) | null;
  onend: (() => void) | null;
  start(): void;
}
type ListenerClass = new () => Listener;

function answerOf(app: App, question: string): Answer | undefined {
  if (!question.trim()) return undefined;
  return ask<Answer | undefined>(app, 'askBooks', { question, today: localDay(), currency: currencyCode(app.model.settings) }, undefined);
}

export function askCard(app: App): TemplateResult {
  const answer = app.model.local.answer as Answer | undefined;
  return html`<section class="card pad" data-testid="ask">
    <h2>${tr('اسأل دفترك', 'Ask your books')}</h2>
    <div class="row">
      <input id="ask-q" class="grow" placeholder=${tr('ليه الربح قلّ الأسبوع ده؟', 'Why did profit drop this week?')} />
      <button class="btn" data-a="askBooks">${tr('اسأل', 'Ask')}</button>
      <button class="btn2" data-a="askVoice">${app.model.local.listening ? tr('اتكلم…', 'Speak…') : '🎤'}</button>
    </div>
    <div class="row">${READY.map(([q, en]) => html`<button class="btn2 sm" data-a="askReady" data-q=${q}>${tr(q, en)}</button>`)}</div>
    ${answer ? html`<p class="finding info" data-testid="answer">${tr(answer.ar, answer.en)}</p>` : nothing}
    <p class="mute small">${tr('الإجابة من القيود نفسها على جهازك — من غير نت ومن غير تكلفة', 'Answered from your own entries on this device — no internet, no cost')}</p>
  </section>`;
}

export const askActions: ActionTable = {
  askBooks(app) {
    app.model.local.answer = answerOf(app, field('ask-q'));
  },
  askReady(app, el) {
    app.model.local.answer = answerOf(app, el.dataset.q ?? '');
  },
  askVoice(app) {
    const w = window as unknown as { SpeechRecognition?: ListenerClass; webkitSpeechRecognition?: ListenerClass };
    const Recognition = w.SpeechRecognition ?? w.webkitSpeechRecognition;
    if (!Recognition) return app.toast(tr('المتصفح ده ما بيسمعش — اكتب السؤال', 'This browser cannot listen — type the question'), true);
    const listener = new Recognition();
    listener.lang = lang() === 'ar' ? 'ar-EG' : 'en-US';
    listener.onresult = (e) => {
      const heard = e.results[0]?.[0]?.transcript ?? '';
      app.model.local.answer = answerOf(app, heard);
    };
    listener.onend = () => {
      app.model.local.listening = false;
      app.draw();
    };
    app.model.local.listening = true;
    listener.start();
  },
};
