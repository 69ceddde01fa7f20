// What the captain's network card shows besides the member's: its hub's
// join links for phones and the devices waiting for the owner's approval,
// each let in by recording its "deviceJoin".
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { JoinRequest } from '../../../network/admit.ts';
import { JOINS_KEY } from '../../../network/admit.ts';
import type { Captain } from '../../../network/captain.ts';
import { joinLink } from '../../../network/net-settings.ts';
import { netState } from '../../../network/net-state.ts';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { joinQrs } from './join-qr.ts';
import { refusedFinding } from './network-finding.ts';

export function captainState(app: App, captain: Captain | undefined, pin: string): TemplateResult {
  const online = captain?.online ?? false;
  return html`<dl>
      <dt>${tr('الاتصال', 'Connection')}</dt>
      <dd data-testid="net-online" data-online=${String(online)}>${online
        ? tr('الشبكة شغّالة', 'The network is running')
        : tr('بيشغّل الشبكة — بيحاول تاني لوحده', 'Starting the network — it tries again by itself')}</dd>
      <dt>${tr('أجهزة متصلة', 'Connected devices')}</dt>
      <dd data-testid="net-members" class="num">${captain?.members.size ?? 0}</dd>
    </dl>
    ${captain?.refused.length ? refusedFinding(captain.refused.length) : nothing} ${joinRequests(app)} ${netState.addresses.length > 0 ? joinQrs(app, netState.addresses.map((base) => joinLink(base, pin))) : nothing}`;
}

function joinRequests(app: App): TemplateResult | typeof nothing {
  const joins = app.kvGet<JoinRequest[]>(JOINS_KEY, []);
  if (joins.length === 0) return nothing;
  return html`<h3>${tr('أجهزة مستنية موافقتك', 'Devices waiting for your approval')}</h3>
    <ul data-testid="net-joins">
      ${joins.map(
        (j) => html`<li>
          ${j.name} <span class="code" dir="ltr">${j.device.slice(0, 6)}</span>
          <button class="btn2" data-a="netApprove" data-id=${j.device}>${tr('وافق', 'Approve')}</button>
        </li>`,
      )}
    </ul>`;
}

export const captainActions: ActionTable = {
  async netApprove(app, el) {
    const request = app.kvGet<JoinRequest[]>(JOINS_KEY, []).find((j) => j.device === el.dataset.id);
    if (!request) return;
    const sealed = await app.submit({ type: 'deviceJoin', deviceId: request.device, name: request.name }, tr('وافقت على الجهاز', 'Device approved'));
    if (!sealed) return;
    app.kvSet(JOINS_KEY, app.kvGet<JoinRequest[]>(JOINS_KEY, []).filter((j) => j.device !== request.device));
    app.draw();
  },
};
