// The books-integrity certificate of a month: counts, totals and the last
// seal up to the month's end, with a print anyone can issue again and match.
import { html, render } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { Answer } from '../../../core/calls.ts';
import type { App } from '../../model.ts';
import { errorText } from '../../shell/error-texts.ts';
import { tr } from '../../shell/lang.ts';
import { drawQr } from '../../shell/qr.ts';
import { ltr, shopName } from '../today/day.ts';
import { chosenMonth } from './month.ts';

// The core's certificate of a month; `broken` is the page's own knowledge
// that the ledger is locked.
export interface Certificate {
  shop: string;
  month: string;
  upToEnd: number;
  inMonth: number;
  seal: string;
  assets: number;
  profit: number;
  print: string;
  code: string;
  broken: boolean;
}

const PRINT_DELAY_MS = 400;

export function certificate(app: App, month: string): Answer<Certificate> {
  const issued = app.core.call('monthCertificate', { month, shop: shopName(app) });
  return issued.ok ? { ok: true, value: { ...(issued.value as Omit<Certificate, 'broken'>), broken: Boolean(app.model.ledger?.locked) } } : issued;
}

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
    <div class="qr">${drawQr(c.code)}</div>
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
  const c = certificate(app, chosenMonth(app));
  if (!c.ok) return app.toast(errorText(c.error.code), true);
  const page = window.open('', '_blank');
  if (!page) return app.toast(tr('اسمح بالنوافذ عشان الشهادة تفتح', 'Allow pop-ups so the certificate opens'), true);
  page.document.title = tr('شهادة سلامة الدفاتر', 'Books integrity certificate');
  const style = page.document.createElement('style');
  style.textContent = PAGE_STYLE;
  page.document.head.append(style);
  render(certificateView(app, c.value), page.document.body);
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
