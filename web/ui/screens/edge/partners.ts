// The partners' split of the month's profit: each partner's percent and
// share, sent to each on WhatsApp; the percents must make 100.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { fill, tr } from '../../shell/lang.ts';
import { openLink, waLink } from '../../shell/whatsapp.ts';
import { ltr, shopName } from '../today/day.ts';
import { chosenMonth, monthProfit, mulDivRound } from './month.ts';

export interface Partner {
  name: string;
  pct: number;
  phone?: string;
}

const partners = (app: App): Partner[] => {
  const list = app.model.settings.partners;
  return Array.isArray(list) ? (list as Partner[]) : [];
};

// Percents may have hundredths; the share is rounded as the core rounds.
const shareOf = (app: App, profit: number, pct: number): number => mulDivRound(app, profit, Math.round(pct * 100), 10000);

const PERCENT = /^\d{1,3}(\.\d{1,2})?$/;

export function partnersCard(app: App): TemplateResult {
  const month = chosenMonth(app);
  const profit = monthProfit(app, month);
  const list = partners(app);
  const sum = Math.round(list.reduce((s, p) => s + p.pct * 100, 0)) / 100;
  const m = (minor: number) => app.money.format(minor);
  return html`<section class="card pad" data-testid="partners">
    <h2>${tr('عقد الشراكة: توزيع الأرباح', 'Partnership: profit split')}</h2>
    <div class="sumrow" data-id="monthProfit"><span class="label">${tr(`ربح ${ltr(month)}`, `Profit ${month}`)}</span><b>${m(profit)}</b></div>
    ${list.map((p, i) => html`<div class="sumrow" data-testid="partner" data-name=${p.name}>
      <span class="label"><bdi>${p.name}</bdi> · <bdi>${p.pct}%</bdi></span><b>${m(shareOf(app, profit, p.pct))}</b>
      <span class="acts"><button class="btn2 sm" data-a="partnerSend" data-i=${i}>${tr('ابعتله', 'Send')}</button>
      <button class="btn2 sm" data-a="partnerDel" data-i=${i} aria-label=${tr('امسح', 'Remove')}>✕</button></span>
    </div>`)}
    ${list.length && sum !== 100 ? html`<p class="finding gold" data-testid="pct-sum">${fill(tr('مجموع النسب {sum}% ولازم يبقى 100%', 'Shares add up to {sum}%, they must make 100%'), { sum })}</p>` : nothing}
    <div class="row">
      <input id="partner-name" placeholder=${tr('الاسم', 'Name')} />
      <input id="partner-pct" inputmode="decimal" dir="ltr" placeholder="%" />
      <input id="partner-phone" inputmode="tel" dir="ltr" placeholder=${tr('الموبايل (اختياري)', 'Mobile (optional)')} />
      <button class="btn2" data-a="partnerAdd">${tr('ضيف', 'Add')}</button>
    </div>
  </section>`;
}

function partnerText(app: App, p: Partner): string {
  const month = chosenMonth(app);
  const profit = monthProfit(app, month);
  const values = { shop: shopName(app) || tr('المحل', 'Shop'), month, profit: app.money.format(profit), pct: p.pct, share: app.money.format(shareOf(app, profit, p.pct)) };
  return fill(tr('{shop} · ربح {month}: {profit} · نصيبك {pct}% = {share}', '{shop} · profit {month}: {profit} · your {pct}% = {share}'), values);
}

const mayEdit = (app: App): boolean => app.model.role === 'admin' || app.model.role === 'accountant';

export const partnerActions = {
  partnerAdd(app: App): void {
    if (!mayEdit(app)) return;
    const name = field('partner-name').trim();
    const typed = field('partner-pct').trim();
    const pct = Number(typed);
    if (!name || !PERCENT.test(typed) || pct <= 0 || pct > 100) return app.toast(tr('اكتب الاسم والنسبة', 'Enter the name and share'), true);
    const phone = field('partner-phone').trim();
    app.model.settings.partners = [...partners(app), { name, pct, ...(phone ? { phone } : {}) }];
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
    const p = partners(app)[Number(el.dataset.i)];
    if (p) await openLink(app, waLink(partnerText(app, p), p.phone ?? ''));
  },
};
