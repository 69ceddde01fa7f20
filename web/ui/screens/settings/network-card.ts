// The shop network card: whether this device works alone or is a member of
// a captain, how it stands with that captain, joining one by its address
// and code, leaving, and the join link (with its QR code) for phones.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { unsafeSVG } from 'lit-html/directives/unsafe-svg.js';
import QRCode from 'qrcode';
import type { MemberStatus } from '../../../network/member.ts';
import { checkJoin, joinLink, netSettings } from '../../../network/net-settings.ts';
import { saveNet } from '../../../network/network-boot.ts';
import { joinAsMember, leaveNetwork, shopMember } from '../../../network/shop-network.ts';
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';

export function networkCard(app: App): TemplateResult {
  const net = netSettings(app.model.settings);
  const status = shopMember()?.status;
  return html`<section class="card pad" data-testid="network">
    <h2>${tr('شبكة المحل', 'Shop network')}</h2>
    ${status && net
      ? html`<p data-testid="net-mode">${tr('الجهاز ده عضو في شبكة المحل — القبطان هو اللي بيختم عملياته', 'This device is a member of the shop network — the captain seals its operations')}</p>
          ${memberState(app, status)} ${net.url ? joinQr(app, joinLink(net.url, net.pin)) : nothing}
          <button class="btn2" data-a="netStop">${tr('اخرج من الشبكة', 'Leave the network')}</button>`
      : html`<p data-testid="net-mode">${tr('الجهاز ده شغّال لوحده وبيختم عملياته بنفسه', 'This device works alone and seals its own operations')}</p>
          ${joinForm()}`}
  </section>`;
}

function memberState(app: App, s: MemberStatus): TemplateResult {
  return html`<dl>
      <dt>${tr('الاتصال', 'Connection')}</dt>
      <dd data-testid="net-online" data-online=${String(s.online)}>${s.online
        ? tr('متصل بالقبطان', 'Connected to the captain')
        : tr('مش متصل — بيحاول تاني لوحده', 'Not connected — it tries again by itself')}</dd>
      <dt>${tr('مستني يتبعت', 'Waiting to go out')}</dt>
      <dd data-testid="net-outbox" class="num">${s.outbox}</dd>
    </dl>
    ${refusal(app, s)}`;
}

// Why the captain turned this device or its work away, in the user's words.
function refusal(app: App, s: MemberStatus): TemplateResult | typeof nothing {
  const finding = (text: string) => html`<p class="finding gold" data-testid="net-refusal">${text}</p>`;
  if (s.error === 'WAIT')
    return finding(tr('الجهاز ده مستني موافقة صاحب المحل — بيحاول تاني لوحده', 'This device waits for the owner’s approval — it tries again by itself'));
  if (s.error === 'VERSION')
    return finding(
      tr(
        `الجهاز ده إصداره ${app.version} والجهاز اللي بيختم إصداره ${s.needVersion} · كل أجهزة المحل لازم تبقى نفس الإصدار: حدّث الأقدم من «الإعدادات ← التحديث»`,
        `This device runs ${app.version} and the sealing device runs ${s.needVersion} · every device in the shop must run the same version: update the older one from Settings → Update`,
      ),
    );
  if (s.refused.length > 0)
    return finding(`${s.refused.length} ${tr('عملية القبطان رفضها (مثلاً المخزون خلص)', 'operations were refused by the captain (for example stock ran out)')}`);
  return s.error ? finding(s.error) : nothing;
}

function joinForm(): TemplateResult {
  return html`<label>${tr('عنوان القبطان', 'Captain address')}
      <input id="net-url" dir="ltr" inputmode="url" autocomplete="off" placeholder="http://192.168.1.5:4790" /></label>
    <label>${tr('كود المحل', 'Shop code')}<input id="net-pin" dir="ltr" autocomplete="off" autocapitalize="characters" /></label>
    <button class="btn2" data-a="netJoin">${tr('انضم للقبطان', 'Join the captain')}</button>`;
}

// The QR library draws asynchronously: the card shows the link at once and
// its code on the draw after. One link at a time is all a device shows.
interface JoinQr {
  link: string;
  svg?: string;
}
let qr: JoinQr | undefined;

function joinQr(app: App, link: string): TemplateResult {
  if (qr?.link !== link) {
    const asked: JoinQr = { link };
    qr = asked;
    void QRCode.toString(link, { type: 'svg', margin: 0, errorCorrectionLevel: 'M' }).then((svg) => {
      asked.svg = svg;
      app.draw();
    });
  }
  return html`<div data-testid="net-join">
    <p>${tr('من أي موبايل على نفس الشبكة امسح الكود', 'From any phone on the same network scan the code')}</p>
    ${qr.svg ? html`<div class="qrbox">${unsafeSVG(qr.svg)}</div>` : nothing}
    <p class="code" dir="ltr" data-testid="net-link">${link}</p>
  </div>`;
}

export const networkActions: ActionTable = {
  netJoin(app) {
    const join = checkJoin(field('net-url'), field('net-pin'));
    if (!join.ok) {
      app.beep(false);
      return app.toast(tr('اكتب العنوان والكود زي ما ظاهرين عند القبطان', 'Enter the address and code as shown on the captain'), true);
    }
    saveNet(app, { mode: 'member', pin: join.pin, url: join.url });
    joinAsMember(app, join.url, join.pin);
  },
  netStop(app) {
    leaveNetwork(app);
    saveNet(app, undefined);
  },
};
