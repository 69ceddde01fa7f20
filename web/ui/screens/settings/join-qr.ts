// A join link as text and as a QR code a phone scans. The QR library draws
// asynchronously: the link shows at once and its code on the draw after.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { unsafeSVG } from 'lit-html/directives/unsafe-svg.js';
import QRCode from 'qrcode';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';

// Link -> its drawing, once drawn (undefined while on its way).
const drawn = new Map<string, string | undefined>();

function qrOf(app: App, link: string): string | undefined {
  if (!drawn.has(link)) {
    drawn.set(link, undefined);
    void QRCode.toString(link, { type: 'svg', margin: 0, errorCorrectionLevel: 'M' }).then((svg) => {
      drawn.set(link, svg);
      app.draw();
    });
  }
  return drawn.get(link);
}

export function joinQrs(app: App, links: string[]): TemplateResult {
  return html`<div data-testid="net-join">
    <p>${tr('من أي موبايل على نفس الشبكة امسح الكود', 'From any phone on the same network scan the code')}</p>
    ${links.map((link) => {
      const svg = qrOf(app, link);
      return html`${svg ? html`<div class="qrbox">${unsafeSVG(svg)}</div>` : nothing}
        <p class="code" dir="ltr" data-testid="net-link">${link}</p>`;
    })}
  </div>`;
}
