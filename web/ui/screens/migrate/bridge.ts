// The switch-over record: the trial run beside the old program, and its end,
// which locks the old data so that from then on work is entered here only.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { Bridge } from './state.ts';
import { migrate } from './state.ts';

const bridgeOf = (app: App): Bridge | undefined => app.model.settings.bridge as Bridge | undefined;

export function bridgeCard(app: App): TemplateResult | typeof nothing {
  const bridge = bridgeOf(app);
  if (!bridge) return nothing;
  if (bridge.done)
    return html`<section class="card pad" data-testid="mg-bridge"><p class="ok">${fill(
      tr('البيانات القديمة اتعتمدت لحد {done} ومقفولة — الشغل كله دلوقتي هنا', 'Old data approved up to {done} and locked — all work is here now'),
      { done: bridge.done },
    )}</p></section>`;
  const trial = fill(tr('فترة تجربة من {since} · المصدر: {from}', 'Trial since {since} · source: {from}'), {
    since: bridge.since ?? '',
    from: bridge.from ?? '',
  });
  const last = bridge.last ? fill(tr(' · آخر قراية {last}', ' · last read {last}'), { last: bridge.last }) : '';
  return html`<section class="card pad" data-testid="mg-bridge">
    <p><bdi>${trial}${last}</bdi></p>
    <h3>${tr('خلصت التجربة؟', 'Trial over?')}</h3>
    <p class="mute">${tr(
      'اعتماد البيانات القديمة بيقفل كل اللي قبل النهارده، فما حدش يقدر يغيّره، وكل شغل بعد كده بيتسجّل هنا بس. اعمل جرد ومراجعة من «العقل المراجع» الأول',
      'Approving the old data locks everything before today so no one can change it, and from then on work is entered here only. Run a stock count and the reviewer first',
    )}</p>
    <button class="btn2" data-a="mgApprove">${tr('اعتمد القديم وابدأ هنا', 'Approve the old data and start here')}</button>
  </section>`;
}

export async function approveOldData(app: App): Promise<void> {
  const bridge = bridgeOf(app);
  if (!bridge || bridge.done) return;
  if (!window.confirm(tr('اعتماد البيانات القديمة وقفلها؟ مش هينفع ترجع فيه', 'Approve and lock the old data? This cannot be undone'))) return;
  const yesterday = localDay(new Date(Date.now() - 86400000));
  if (!(await app.submit({ type: 'lockPeriod', through: yesterday }))) return;
  migrate.watching?.stop();
  app.model.settings.bridge = { ...bridge, done: yesterday };
  app.saveSettings();
  app.toast(tr('اتعتمد — من النهارده الشغل هنا', 'Approved — from today work is here'));
}
