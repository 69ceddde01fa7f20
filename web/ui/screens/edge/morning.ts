// The morning message card: yesterday in four lines, sent on WhatsApp, and
// the switch that shows it every morning.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { openLink, waLink } from '../../shell/whatsapp.ts';
import { morningText } from '../today/morning-text.ts';

export function morningCard(app: App): TemplateResult {
  const on = app.model.settings.morning === true;
  return html`<section class="card pad" data-testid="morning">
    <h2>${tr('رسالة الصبح', 'Morning message')}</h2>
    <pre class="message" data-testid="morning-text">${morningText(app, localDay())}</pre>
    <div class="row">
      <button class="btn" data-a="morningSend">${tr('ابعته على واتساب', 'Send on WhatsApp')}</button>
      <label class="check"><input type="checkbox" data-a="morningAuto" .checked=${on} />${on ? tr('بيظهر كل صبح ✓', 'Shows every morning ✓') : tr('خليه يظهر كل صبح', 'Show it every morning')}</label>
    </div>
  </section>`;
}

export const morningActions = {
  async morningSend(app: App): Promise<void> {
    await openLink(app, waLink(morningText(app, localDay()), String(app.model.settings.ownerPhone ?? '')));
  },
  morningAuto(app: App, el: HTMLElement): void {
    app.model.settings.morning = (el as HTMLInputElement).checked;
    app.saveSettings();
  },
};
