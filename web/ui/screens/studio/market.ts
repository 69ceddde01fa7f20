// The recipe market goes through the shop's cloud relay. This program has
// no relay to reach yet, so sharing and browsing say so instead of
// pretending: nothing leaves the device.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';

const CLOUD_OFF = () => tr('شغّل السحابة الأول من الإعدادات', 'Turn the cloud on first in Settings');

export function marketCard(app: App): TemplateResult {
  const note = app.model.local.market as string | undefined;
  return html`<section class="card pad" data-testid="mk">
    <h3>${tr('سوق الوصفات', 'Recipe market')}</h3>
    <button class="btn2" data-a="mkLoad">${tr('اعرض السوق', 'Show the market')}</button>
    ${note ? html`<p class="warnt" data-testid="mk-note">${note}</p>` : ''}
  </section>`;
}

function cloudOff(app: App): void {
  app.model.local.market = CLOUD_OFF();
  app.toast(CLOUD_OFF(), true);
}

export const marketActions: ActionTable = {
  mkShare: cloudOff,
  mkLoad: cloudOff,
};
