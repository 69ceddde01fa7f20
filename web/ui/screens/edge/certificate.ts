// The books-integrity certificate of a month: counts, totals and the last
// seal up to the month's end, with a print anyone can issue again and match.
import { html, render } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { tr } from '../../shell/lang.ts';
import { drawQr } from '../../shell/qr.ts';
import { ltr, shopName } from '../today/day.ts';
import { balanceSheet, chosenMonth, monthRange } from './month.ts';

interface CoreCertificate {
  operations: number;
  seal: string;
}

export interface Certificate {
  shop: string;
  month: string;
  upToEnd: number;
  inMonth: number;
  seal: string;
  assets: number;
  profit: number;
  print: string;
  broken: boolean;
}

const EVER = '0000-01-01';
const PRINT_DELAY_MS = 400;

const coreCertificate = (app: App, from: string, to: string): CoreCertificate =>
  ask(app, 'booksCertificate', { from, to }, { operations: 0, seal: '' });

export function certificate(app: App, month: string): Certificate {
  const { from, to } = monthRange(app, month);
  const upToEnd = coreCertificate(app, EVER, to);
  const sheet = balanceSheet(app, to);
  const shop = shopName(app);
  const text = [shop, month, upToEnd.operations, upToEnd.seal, sheet.totalAssets, sheet.profit].join('|');
  return {
    shop,
    month,
    upToEnd: upToEnd.operations,
    inMonth: coreCertificate(app, from, to).operations,
    seal: upToEnd.seal,
    assets: sheet.totalAssets,
    profit: sheet.profit,
    print: ask(app, 'sha256Hex', { text }, '').slice(0, 32),
    broken: Boolean(app.model.ledger?.locked),
  };
}

export const certificateCode = (c: Certificate): string => ['QV-GUARANTOR', c.month, c.upToEnd, c.print].join('|');

export function certificateView(app: App, c: Certificate): TemplateResult {
  const m = (minor: number) => app.money.format(minor);
  const rows: [string, string, string][] = [
    ['upToEnd', tr('عدد العمليات لحد آخر الشهر', 'Operations up to month end'), String(c.upToEnd)],
    ['inMonth', tr('عمليات الشهر', 'Operations this month'), String(c.inMonth)],
    ['assets', tr('إجمالي الأصول', 'Total assets'), m(c.assets)],
    ['profit', tr('الربح المفتوح', 'Open profit'), m(c.profit)],
    ['seal', tr('آخر ختم في السلسلة', 'Last seal in the chain'), c.seal],
    ['print', tr('بصمة الشهادة', 'Certificate print'), c.print],
  ];
  return html`<article class="certificate" data-testid="certificate" dir=${tr('rtl', 'ltr')}>
    <h1>${tr('شهادة سلامة الدفاتر', 'Books integrity certificate')}</h1>
    <p><b>${c.shop}</b> · ${tr('شهر', 'Month')} <span dir="ltr">${c.month}</span></p>
    ${c.broken
      ? html`<p class="broken">⚠ ${tr('السلسلة فيها كسر', 'The chain has a break')}</p>`
      : html`<p>${tr('الدفتر سلسلة أختام: كل عملية مختومة بختم اللي قبلها، واتراجع كله من أوله لآخره', 'The ledger is a chain of seals: each operation is sealed with the one before it, and it was checked in full')} ✅</p>`}
    <table>${rows.map(([id, label, value]) => html`<tr data-id=${id}><th>${label}</th><td dir="ltr">${value}</td></tr>`)}</table>
    <div class="qr">${drawQr(certificateCode(c))}</div>
    <p>${tr('للتأكد: اطلع نفس الشهادة تاني قدام اللي بيراجع، ولازم البصمة تطلع زي ما هي', 'To verify: issue the same certificate again in front of the reader; the print must match')}</p>
    <p class="mute">${tr('اتطلعت', 'Issued')} <span dir="ltr">${new Date().toLocaleString('en-GB')}</span></p>
  </article>`;
}

const PAGE_STYLE = `body{font-family:system-ui,sans-serif;margin:24px;color:#111;background:#fff}
.certificate{max-width:640px;margin:auto}table{border-collapse:collapse;width:100%;margin:12px 0}
th,td{border:1px solid #999;padding:6px 8px;text-align:start;overflow-wrap:anywhere}.broken{color:#b91c1c;font-weight:700}
.qr svg{width:160px;height:160px}.mute{color:#555}`;

// A page of its own so the owner can print or keep it; its only content is
// drawn here, nothing is loaded into it.
export function printCertificate(app: App): void {
  const page = window.open('', '_blank');
  if (!page) return app.toast(tr('اسمح بالنوافذ عشان الشهادة تفتح', 'Allow pop-ups so the certificate opens'), true);
  const c = certificate(app, chosenMonth(app));
  page.document.title = tr('شهادة سلامة الدفاتر', 'Books integrity certificate');
  const style = page.document.createElement('style');
  style.textContent = PAGE_STYLE;
  page.document.head.append(style);
  render(certificateView(app, c), page.document.body);
  page.setTimeout(() => page.print(), PRINT_DELAY_MS);
}

const mayIssue = (app: App): boolean => app.model.role === 'admin' || app.model.role === 'accountant';

export function guarantorCard(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="guarantor">
    <h2>${tr('الضامن: شهادة سلامة الدفاتر', 'The guarantor: books integrity certificate')}</h2>
    ${mayIssue(app)
      ? html`<button class="btn" data-a="guarantor">${tr(`اطبع شهادة ${ltr(chosenMonth(app))}`, `Print the ${chosenMonth(app)} certificate`)}</button>`
      : html`<p class="mute">${tr('للمالك والمحاسب', 'Owner and accountant only')}</p>`}
  </section>`;
}

export const guarantorActions = {
  guarantor(app: App): void {
    if (mayIssue(app)) printCertificate(app);
  },
};
