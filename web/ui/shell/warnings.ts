// The ledger's own warnings above every page: a store that keeps nothing, a
// stored ledger that failed its check, and a log that opened shorter than
// this device had seen.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { Ledger } from '../../ledger/start-up.ts';
import type { App } from '../model.ts';
import { fill, tr } from './lang.ts';

export function ledgerWarnings(app: App): TemplateResult | typeof nothing {
  const ledger = app.model.ledger;
  if (!ledger?.store) return nothing;
  return html`
    ${ledger.store.kind === 'memory'
      ? html`<p class="card pad finding gold" data-testid="memory">${tr(
          'تنبيه: الجهاز ده مش بيسمح بالحفظ (غالباً تصفّح خاص) — أي عملية هتضيع لما تقفل الصفحة',
          'Warning: this device does not allow saving (private browsing?) — every operation is lost when you close the page',
        )}</p>`
      : nothing}
    ${chainWarning(ledger)}
    ${ledger.loss ? lossCard(app) : nothing}
  `;
}

// Also on the sign-in page: the stored ledger failed its check.
export function chainWarning(ledger: Ledger): TemplateResult | typeof nothing {
  if (ledger.locked !== 'chain') return nothing;
  return html`<p class="card pad finding red" data-testid="chain">${tr(
    'الدفتر المحفوظ اتعبث فيه أو باظ، وما اتفتحش — ده شغل سلسلة الأختام',
    'The saved ledger was tampered with or damaged and was not opened — the seal chain caught it',
  )}</p>`;
}

function lossCard(app: App): TemplateResult {
  const ledger = app.model.ledger!;
  const loss = ledger.loss!;
  return html`<section class="card pad finding red" data-testid="loss">
    <p>${fill(tr('تحذير مهم: الجهاز ده كان شايل {n} عملية والمتصفح فتح {m} بس', 'Important: this device held {n} operations but the browser opened only {m}'), { n: loss.held, m: loss.opened })}</p>
    <p>${tr('البرنامج وقف الكتابة عشان ما يكتبش فوق الناقص — ما تمسحش حاجة', 'Writing is stopped so nothing is written over the gap — do not erase anything')}</p>
    ${ledger.toRestore.length
      ? html`<button class="btn" data-a="restoreMirror">${fill(tr('رجّع {n} عملية من النسخة التانية اللي على الجهاز', 'Bring back {n} operations from the second copy on this device'), { n: ledger.toRestore.length })}</button>`
      : html`<p>${tr('رجّع من ملف نسخة احتياطية من الإعدادات، أو كلّم الدعم', 'Restore from a backup file in Settings, or contact support')}</p>`}
  </section>`;
}
