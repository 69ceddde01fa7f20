// The partners' split of the month's profit: each partner's percent and
// share, sent to each on WhatsApp; the percents must make 100.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { fill, tr } from '../../shell/lang.ts';
import { openLink, waLink } from '../../shell/whatsapp.ts';
import { ltr, shopName } from '../today/day.ts';
import { chosenMonth } from './month.ts';

export interface Partner {
  name: string;
  pct: number;
  phone?: string;
}

const partners = (app: App): Partner[] => {
  const list = app.model.settings.partners;
  return Array.isArray(list) ? (list as Partner[]) : [];
};

// The core's split of the month's profit, in the partners' order.
interface Split {
  profit: number;
  shares: { share: number }[];
  sumBp: number;
  whole: boolean;
}

// Each percent goes as its decimal text, which the core reads exactly.
const splitOf = (app: App, month: string): Split =>
  ask(app, 'profitSplit', { month, partners: partners(app).map((p) => ({ name: p.name, pct: String(p.pct) })) }, { profit: 0, shares: [], sumBp: 0, whole: false });

// Basis points as a percent with no trailing zeros: 8333 is 83.33, 5050 is 50.5.
const percentText = (bp: number): string => {
  const hundredths = String(bp % 100).padStart(2, '0').replace(/0+$/, '');
  return `${Math.trunc(bp / 100)}${hundredths ? `.${hundredths}` : ''}`;
};

export function partnersCard(app: App): TemplateResult {
  const month = chosenMonth(app);
  const split = splitOf(app, month);
  const list = partners(app);
  const m = (minor: number) => app.money.format(minor);
  const share = (i: number) => (split.shares[i] ? m(split.shares[i].share) : '—');
  return html`<section class="card pad" data-testid="partners">
    <h2>${tr('عقد الشراكة: توزيع الأرباح', 'Partnership: profit split')}</h2>
    <div class="sumrow" data-id="monthProfit"><span class="label">${tr(`ربح ${ltr(month)}`, `Profit ${month}`)}</span><b>${m(split.profit)}</b></div>
    ${list.map((p, i) => html`<div class="sumrow" data-testid="partner" data-name=${p.name}>
      <span class="label"><bdi>${p.name}</bdi> · <bdi>${p.pct}%</bdi></span><b>${share(i)}</b>
      <span class="acts"><button class="btn2 sm" data-a="partnerSend" data-i=${i}>${tr('ابعتله', 'Send')}</button>
      <button class="btn2 sm" data-a="partnerDel" data-i=${i} aria-label=${tr('امسح', 'Remove')}>✕</button></span>
    </div>`)}
    ${list.length && !split.whole ? html`<p class="finding gold" data-testid="pct-sum">${fill(tr('مجموع النسب {sum}% ولازم يبقى 100%', 'Shares add up to {sum}%, they must make 100%'), { sum: percentText(split.sumBp) })}</p>` : nothing}
    <div class="row">
      <input id="partner-name" placeholder=${tr('الاسم', 'Name')} />
      <input id="partner-pct" inputmode="decimal" dir="ltr" placeholder="%" />
      <input id="partner-phone" inputmode="tel" dir="ltr" placeholder=${tr('الموبايل (اختياري)', 'Mobile (optional)')} />
      <button class="btn2" data-a="partnerAdd">${tr('ضيف', 'Add')}</button>
    </div>
  </section>`;
}

function partnerText(app: App, i: number): string {
  const month = chosenMonth(app);
  const split = splitOf(app, month);
  const p = partners(app)[i];
  const values = { shop: shopName(app) || tr('المحل', 'Shop'), month, profit: app.money.format(split.profit), pct: p.pct, share: app.money.format(split.shares[i]?.share ?? 0) };
  return fill(tr('{shop} · ربح {month}: {profit} · نصيبك {pct}% = {share}', '{shop} · profit {month}: {profit} · your {pct}% = {share}'), values);
}

const mayEdit = (app: App): boolean => app.model.role === 'admin' || app.model.role === 'accountant';

export const partnerActions = {
  partnerAdd(app: App): void {
    if (!mayEdit(app)) return;
    const name = field('partner-name').trim();
    const typed = field('partner-pct').trim();
    if (!name || !app.core.call('percentBp', { text: typed }).ok) return app.toast(tr('اكتب الاسم والنسبة', 'Enter the name and share'), true);
    const phone = field('partner-phone').trim();
    app.model.settings.partners = [...partners(app), { name, pct: Number(typed), ...(phone ? { phone } : {}) }];
    app.saveSettings();
  },
  partnerDel(app: App, el: HTMLElement): void {
    const i = Number(el.dataset.i);
    if (!mayEdit(app) || !partners(app)[i]) return;
    if (!confirm(tr('تشيل الشريك ده من التوزيع؟', 'Remove this partner from the split?'))) return;
    app.model.settings.partners = partners(app).filter((_, j) => j !== i);
    app.saveSettings();
  },
  async partnerSend(app: App, el: HTMLElement): Promise<void> {
    const i = Number(el.dataset.i);
    const p = partners(app)[i];
    if (p) await openLink(app, waLink(partnerText(app, i), p.phone ?? ''));
  },
};
