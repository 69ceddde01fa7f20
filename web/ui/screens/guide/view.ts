// The guide: every screen with its steps, searchable in either language.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App, Screen } from '../../model.ts';
import { SECTIONS } from '../../shell/section-table.ts';
import { icon } from '../../shell/icons.ts';
import { tr } from '../../shell/lang.ts';
import { canOpen, inAccountantMode } from '../../shell/navigation.ts';
import { TOPICS } from './topics.ts';

// The built-in guide document; only the desktop window has it (the shop's hub
// does not serve it to phones).
function explainer(app: App): TemplateResult {
  const mode = inAccountantMode(app.model.role, app.model.settings) ? 'acct' : 'simple';
  return html`<details class="explainer">
    <summary>${tr('الشرح الكامل للبرنامج (الوضع البسيط ووضع المحاسب)', 'The full explainer (simple and accountant modes)')}</summary>
    <iframe src=${`guide.html?m=${mode}`} loading="lazy" title=${tr('الشرح الكامل للبرنامج', 'The full explainer')}></iframe>
  </details>`;
}

function guidePage(app: App): TemplateResult {
  const { model } = app;
  const query = app.fold(String(model.local.guideQuery ?? ''));
  const shown = TOPICS.filter((t) => !query || app.fold(`${tr(...t.title)} ${tr(...t.body)}`).includes(query));
  return html`<section class="card pad">
      <h2 class="grad">${tr('دليل قورفانا', 'Qorvana guide')}</h2>
      <p>${tr('كل شاشة في البرنامج بخطواتها. اكتب كلمة في البحث، أو افتح أي جزء واضغط «افتح الشاشة»', 'Every screen with its steps. Search a word, or open a part and press «Open the screen»')}</p>
      <p class="mute">${tr('فيديو العملية الكاملة (من دخول البضاعة لحد إيداع الفلوس في البنك) هيتحط هنا', 'The full-story video (from goods in to cash in the bank) goes here')}</p>
      ${app.host ? explainer(app) : nothing}
      <input id="guide-q" type="search" placeholder=${tr('دوّر في الدليل… مثلاً: مرتجع، جرد، بنك', 'Search the guide… e.g. return, count, bank')}
        .value=${String(model.local.guideQuery ?? '')} @input=${(e: InputEvent) => ((model.local.guideQuery = (e.target as HTMLInputElement).value), app.draw())} />
    </section>
    ${shown.map((t) => {
      const section = t.section ? SECTIONS.get(t.section) : undefined;
      return html`<details class="card pad topic" data-testid="topic">
        <summary>${icon(t.icon)} ${tr(...t.title)} <span class="tag">${t.accountant ? tr('المحاسب', 'Accountant') : tr('للكل', 'Everyone')}</span></summary>
        <p>${tr(...t.body)}</p>
        ${section && canOpen(section, model.role, model.settings) ? html`<button class="btn2 sm" data-go=${section.key}>${tr('افتح الشاشة', 'Open the screen')}</button>` : nothing}
      </details>`;
    })}`;
}

export const guideScreen: Screen = { view: guidePage };
