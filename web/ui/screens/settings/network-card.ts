// The shop network card: whether this device works alone, leads the shop's
// PCs or sends its work to a captain; how it stands with the others;
// starting the automatic network with a new code or another PC's code,
// joining a captain by address, leaving, and taking the captain's books in
// place of this device's own.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { clearForCaptainLog } from '../../../ledger/erase.ts';
import { startShopNetwork, stopShopNetwork } from '../../../network/automatic.ts';
import { shopCaptain } from '../../../network/become-captain.ts';
import type { MemberStatus } from '../../../network/member.ts';
import type { NetSettings } from '../../../network/net-settings.ts';
import { checkJoin, joinLink, netSettings } from '../../../network/net-settings.ts';
import { netState } from '../../../network/net-state.ts';
import { saveNet } from '../../../network/network-boot.ts';
import { checkShopCode, newShopCode } from '../../../network/shop-code.ts';
import { deviceKv, joinAsMember, shopMember } from '../../../network/shop-network.ts';
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { joinQrs } from './join-qr.ts';
import { captainActions, captainState } from './network-captain.ts';
import { finding, refusedFinding } from './network-finding.ts';

export function networkCard(app: App): TemplateResult {
  const net = netSettings(app.model.settings);
  return html`<section class="card pad" data-testid="network">
    <h2>${tr('شبكة المحل', 'Shop network')}</h2>
    ${startFailure()} ${net ? inNetwork(app, net) : alone(app)}
  </section>`;
}

function startFailure(): TemplateResult | typeof nothing {
  if (!netState.error || netState.mode === 'member') return nothing;
  return html`<p class="finding red" data-testid="net-error">${tr('الشبكة ما اشتغلتش', 'The network did not start')}: ${netState.error}</p>`;
}

function inNetwork(app: App, net: NetSettings): TemplateResult {
  const status = shopMember()?.status;
  const leave = html`<button class="btn2" data-a="netStop">${tr('اخرج من الشبكة', 'Leave the network')}</button>`;
  if (netState.mode === 'captain')
    return html`<p data-testid="net-mode">${tr('الجهاز ده هو القبطان — بيختم عمليات كل أجهزة المحل', 'This device is the captain — it seals the operations of every device in the shop')}</p>
      ${shopCode(net)} ${captainState(app, shopCaptain(), net.pin)} ${leave}`;
  if (status)
    return html`<p data-testid="net-mode">${tr('الجهاز ده عضو في شبكة المحل — القبطان هو اللي بيختم عملياته', 'This device is a member of the shop network — the captain seals its operations')}</p>
      ${net.mode === 'auto' ? shopCode(net) : nothing} ${memberState(app, status)} ${net.url ? joinQrs(app, [joinLink(net.url, net.pin)]) : nothing}
      <button class="btn2" data-a="netWipe">${tr('امسح دفتر الجهاز وخد دفتر القبطان', 'Clear this device books and take the captain books')}</button>
      ${leave}`;
  // A hub that did not start leaves only its failure above and the way out.
  const looking = netState.auto ? html`<p data-testid="net-mode">${tr('بيدوّر على باقي أجهزة المحل على الشبكة…', 'Looking for the other devices of the shop on the network…')}</p>` : nothing;
  return html`${looking} ${shopCode(net)} ${leave}`;
}

// The other PCs join the automatic network with this code.
function shopCode(net: NetSettings): TemplateResult {
  return html`<p>${tr('كود المحل', 'Shop code')}: <b class="code" dir="ltr" data-testid="net-code">${net.pin}</b></p>`;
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
  if (s.error === 'WAIT')
    return finding(tr('الجهاز ده مستني موافقة صاحب المحل — بيحاول تاني لوحده', 'This device waits for the owner’s approval — it tries again by itself'));
  if (s.error === 'VERSION')
    return finding(
      tr(
        `الجهاز ده إصداره ${app.version} والجهاز اللي بيختم إصداره ${s.needVersion} · كل أجهزة المحل لازم تبقى نفس الإصدار: حدّث الأقدم من «الإعدادات ← التحديث»`,
        `This device runs ${app.version} and the sealing device runs ${s.needVersion} · every device in the shop must run the same version: update the older one from Settings → Update`,
      ),
    );
  if (s.refused.length > 0) return refusedFinding(s.refused.length);
  return s.error ? finding(s.error) : nothing;
}

// Only a PC with the desktop program runs a hub and the beacon; a browser
// joins a captain by its address.
function alone(app: App): TemplateResult {
  return html`<p data-testid="net-mode">${tr('الجهاز ده شغّال لوحده وبيختم عملياته بنفسه', 'This device works alone and seals its own operations')}</p>
    ${app.host ? automaticForm() : nothing} ${joinForm()}`;
}

function automaticForm(): TemplateResult {
  return html`<button class="btn" data-a="netLead">${tr('شغّل شبكة المحل بكود جديد', 'Start the shop network with a new code')}</button>
    <label>${tr('أو اكتب كود المحل اللي ظاهر على جهاز تاني', 'Or type the shop code shown on another device')}
      <input id="net-code" dir="ltr" autocomplete="off" autocapitalize="characters" /></label>
    <button class="btn2" data-a="netCode">${tr('ادخل شبكة المحل', 'Join the shop network')}</button>`;
}

function joinForm(): TemplateResult {
  return html`<label>${tr('عنوان القبطان', 'Captain address')}
      <input id="net-url" dir="ltr" inputmode="url" autocomplete="off" placeholder="http://192.168.1.5:4790" /></label>
    <label>${tr('كود المحل', 'Shop code')}<input id="net-pin" dir="ltr" autocomplete="off" autocapitalize="characters" /></label>
    <button class="btn2" data-a="netJoin">${tr('انضم للقبطان', 'Join the captain')}</button>`;
}

function startAutomatic(app: App, pin: string): void {
  if (!app.host) return;
  saveNet(app, { mode: 'auto', pin });
  void startShopNetwork(app, app.host, pin);
}

export const networkActions: ActionTable = {
  ...captainActions,
  netLead(app) {
    startAutomatic(app, newShopCode());
  },
  netCode(app) {
    const pin = checkShopCode(field('net-code'));
    if (!pin) {
      app.beep(false);
      return app.toast(tr('الكود 8 حروف وأرقام زي ما ظاهر على الجهاز التاني', 'The code is 8 letters and digits as shown on the other device'), true);
    }
    startAutomatic(app, pin);
  },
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
    stopShopNetwork(app);
    saveNet(app, undefined);
  },
  async netWipe(app) {
    const ledger = app.model.ledger;
    if (!ledger?.store) return;
    if (!window.confirm(tr('هيتمسح دفتر الجهاز ده ويتنزل دفتر القبطان مكانه — متأكد؟', 'This device books will be cleared and the captain books copied in — sure?'))) return;
    await clearForCaptainLog(ledger.store, ledger.mirror?.store, deviceKv(app));
    // A draw before the reload would note the old length as seen again, and
    // the emptied log would open locked as if the browser had cut it.
    ledger.count = 0;
    ledger.lastHash = undefined;
    location.reload();
  },
};
