// The offers with how often each was used and what it cost, and the way to
// stop one or start it again.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { localDay, newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import type { Offer } from './offer-form.ts';
import { offerFromForm, readersOf } from './offer-form.ts';

interface Usage {
  count: number;
  cost: number;
}

interface SaleLine {
  offer?: { id: string; amount: number };
}

// Read from the log once per state of it: the screen draws on every keystroke.
let usage: { hash?: string; byOffer: Map<string, Usage> } | undefined;

export function offerUsage(app: App): Map<string, Usage> {
  const hash = app.model.ledger?.lastHash;
  if (usage && usage.hash === hash) return usage.byOffer;
  const byOffer = new Map<string, Usage>();
  const answer = app.core.call('events', {});
  for (const e of answer.ok ? answer.value : [])
    for (const line of ((e.meta as { sale?: { lines?: SaleLine[] } } | undefined)?.sale?.lines ?? []))
      if (line.offer) {
        const u = byOffer.get(line.offer.id) ?? { count: 0, cost: 0 };
        byOffer.set(line.offer.id, { count: u.count + 1, cost: u.cost + line.offer.amount });
      }
  usage = { hash, byOffer };
  return byOffer;
}

const offers = (app: App): Offer[] => {
  const answer = app.core.call('offers', {});
  return answer.ok ? (answer.value as Offer[]) : [];
};

export const isLive = (o: { active?: boolean; from: string; to: string }, today: string): boolean => Boolean(o.active) && o.from <= today && today <= o.to;

function kindText(app: App, o: Offer): string {
  if (o.kind === 'pct') return `${tr('نسبة', 'Percent')} ${o.value / 100}%`;
  if (o.kind === 'amount') return `${tr('مبلغ', 'Amount')} ${app.money.format(o.value)}`;
  return `${tr('اشتري وخد هدية', 'Buy & get free')} ${o.buy}+${o.free}`;
}

export function offersList(app: App): TemplateResult {
  const list = offers(app);
  const used = offerUsage(app);
  const today = localDay();
  return html`<section class="card pad" data-testid="offers">
    <h3>${tr('العروض', 'Offers')}</h3>
    ${list.length
      ? html`<div class="tablewrap figures"><table>
          <thead><tr><th>${tr('العرض', 'Offer')}</th><th>${tr('النوع', 'Kind')}</th><th>${tr('المدة', 'Dates')}</th>
            <th class="num">${tr('اتطبّق', 'Used')}</th><th class="num">${tr('كلّف', 'Cost')}</th><th>${tr('الحالة', 'State')}</th><th></th></tr></thead>
          <tbody>${list.map((o) => {
            const u = used.get(o.id) ?? { count: 0, cost: 0 };
            const on = o.sku ? (app.model.productIndex.get(o.sku)?.name ?? o.sku) : `${tr('تصنيف', 'Category')} ${o.category}`;
            const live = isLive(o, today);
            return html`<tr data-testid="offer-row"><td><b>${o.name}</b> · ${on}</td><td>${kindText(app, o)}</td>
              <td class="num">${o.from} → ${o.to}</td><td class="num">${u.count}</td><td class="num">${app.money.format(u.cost)}</td>
              <td><span class="tag ${live ? 'good' : ''}">${live ? tr('شغّال', 'Live') : tr('واقف', 'Off')}</span></td>
              <td><button class="btn2" data-a="offerToggle" data-id=${o.id}>${o.active ? tr('وقّفه', 'Stop') : tr('شغّله', 'Start')}</button></td></tr>`;
          })}</tbody></table></div>`
      : html`<p class="hint">${tr('مفيش عروض لسه', 'No offers yet')}</p>`}
  </section>`;
}

export const offerActions: ActionTable = {
  async offerAdd(app) {
    const offer = offerFromForm(
      { name: field('of-name'), kind: field('of-kind'), on: field('of-on'), value: field('of-val'), buy: field('of-buy'), free: field('of-free'), from: field('of-from'), to: field('of-to') },
      newOpId(),
      readersOf(app),
    );
    if (!offer) return app.refuse(tr('كمّل بيانات العرض', 'Complete the offer'));
    await app.submit({ type: 'offerUpsert', offer }, tr('العرض اشتغل — هيتطبّق لوحده في البيع', 'Offer is live — it applies by itself at the till'));
  },
  async offerToggle(app, el) {
    const offer = offers(app).find((o) => o.id === el.dataset.id);
    if (!offer) return;
    const active = !offer.active;
    await app.submit({ type: 'offerUpsert', offer: { ...offer, active } }, active ? tr('العرض رجع', 'Offer back on') : tr('العرض وقف', 'Offer stopped'));
  },
};
