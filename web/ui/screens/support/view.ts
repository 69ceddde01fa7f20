// Customer support: the device code to quote, and the two ways to reach us.
import { html } from 'lit-html';
import type { App, Screen } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { SUPPORT_CONTACTS } from '../../shell/support-contacts.ts';
import { VERSION_NUMBER } from '../../shell/version.ts';
import { waLink } from '../../shell/whatsapp.ts';


function supportPage(app: App) {
  const text = fill(tr('مشكلة في قورفانا {version} · كود الجهاز {id}', 'Qorvana {version} issue · device code {id}'), { version: VERSION_NUMBER, id: app.deviceId });
  const subject = `Qorvana ${VERSION_NUMBER} · ${app.deviceId}`;
  return html`<section class="card pad" data-testid="support">
    <h2>${tr('خدمة العملاء', 'Customer support')}</h2>
    <p>${tr('أي مشكلة أو سؤال في أي وقت، ابعتلنا وابعت كود الجهاز معاها', 'Any problem or question, any time; send us your device code with it')}</p>
    <dl><dt>${tr('كود الجهاز', 'Device code')}</dt><dd class="code" dir="ltr" data-testid="device-code">${app.deviceId}</dd></dl>
    <div class="row">
      <a class="btn wa" target="_blank" rel="noopener" href=${waLink(text, SUPPORT_CONTACTS.phone)}>WhatsApp</a>
      <a class="btn2" href=${`mailto:${SUPPORT_CONTACTS.email}?subject=${encodeURIComponent(subject)}`}>${tr('إيميل', 'Email')}</a>
    </div>
  </section>`;
}

export const supportScreen: Screen = { view: supportPage };
