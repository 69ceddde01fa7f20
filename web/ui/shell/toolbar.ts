// The toolbar, in its fixed order; every button is a named action.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../model.ts';
import { icon } from './icons.ts';
import { tr } from './lang.ts';
import { inAccountantMode } from './navigation.ts';

export function toolbar(app: App): TemplateResult {
  const { model } = app;
  const acct = inAccountantMode(model.role, model.settings);
  const tool = (action: string, title: string, body: unknown) =>
    html`<button class="tool" data-a=${action} title=${title} aria-label=${title}>${body}</button>`;
  return html`<div class="toolbar">
    ${model.role && model.role !== 'accountant'
      ? html`<button class="tool mode" data-a="modeFlip" title=${tr('بدّل بين الوضع البسيط ووضع المحاسب', 'Switch between simple and accountant mode')}>${acct ? tr('وضع المحاسب', 'Accountant') : tr('وضع بسيط', 'Simple')}</button>`
      : nothing}
    ${tool('zoomOut', tr('تصغير الكلام', 'Smaller text'), 'A−')}
    ${tool('zoomIn', tr('تكبير الكلام', 'Bigger text'), 'A+')}
    <button class="tool" data-go="support" title=${tr('خدمة العملاء', 'Customer support')} aria-label=${tr('خدمة العملاء', 'Customer support')}>${icon('help')}</button>
    ${app.host ? tool('updTool', tr('دوّر على إصدار جديد وحدّث', 'Look for a new version and update'), icon('repeat')) : nothing}
    ${tool('fullScreen', tr('ملء الشاشة (F11)', 'Full screen (F11)'), icon('expand'))}
    <span class="tool version" dir="ltr">${app.version}</span>
    ${tool('lang', tr('English', 'عربي'), tr('EN', 'ع'))}
    ${tool('theme', tr('غيّر الألوان', 'Switch colours'), icon(model.settings.theme === 'dark' ? 'sun' : 'moon'))}
  </div>`;
}
