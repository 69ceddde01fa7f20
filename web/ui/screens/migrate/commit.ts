// `commitImport`: the plan's commands posted in the core's posting order,
// a refused one counted with its code while the rest go on, and every new
// event stored in one append; the progress is shown while they are posted.
import type { Command } from '../../../core/calls.ts';
import type { App } from '../../model.ts';
import { errorText } from '../../shell/error-texts.ts';
import { localDay, localMinute } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { NETWORK_HOOKS } from '../../shell/network-hooks.ts';
import { refusalText, submitEach } from '../../shell/write.ts';
import type { Bridge, ImportPlan, ImportResult } from './state.ts';
import { migrate } from './state.ts';

const nextTurn = (): Promise<void> => new Promise((resolve) => setTimeout(resolve, 0));

// Nothing when refused as a whole (said already).
export async function commitImport(app: App, plan: ImportPlan): Promise<ImportResult | undefined> {
  if (NETWORK_HOOKS.sealByCaptain?.(app))
    return void app.refuse(tr('النقل من البيانات القديمة بيتعمل من جهاز القبطان', 'Importing old data is done on the captain PC'));
  const ledger = app.model.ledger;
  if (!ledger?.store || ledger.locked) return void app.refuse(refusalText('LOCKED'));
  const order = app.core.call('importPostList', { commands: plan.commands, names: plan.names });
  if (!order.ok) return void app.refuse(errorText(order.error.code));
  const { commands, skipped } = order.value as { commands: Command[]; skipped: number };
  const total = commands.length;
  migrate.progress = { done: 0, total };
  try {
    const outcome = await submitEach(app, commands, async (done) => {
      migrate.progress = { done, total };
      app.draw();
      await nextTurn();
    });
    if (!outcome) return undefined;
    return { posted: outcome.events.length, skipped: skipped + outcome.skipped, failed: outcome.failed };
  } finally {
    migrate.progress = undefined;
  }
}

export function saveBridge(app: App, from: string): void {
  const before = (app.model.settings.bridge ?? {}) as Bridge;
  app.model.settings.bridge = {
    ...before,
    since: before.since ?? localDay(),
    from: from || before.from || migrate.fileName,
    last: localMinute(),
  };
  app.saveSettings();
}

export function resultText(result: ImportResult): string {
  const said = fill(tr('دخل {n} · موجود قبل كده {m}', 'Entered {n} · already in {m}'), { n: result.posted, m: result.skipped });
  return result.failed.length ? said + fill(tr(' · ما دخلش {k}', ' · not entered {k}'), { k: result.failed.length }) : said;
}

// "Enter N operations": with failures the check stays open, led by them.
export async function enterPlan(app: App): Promise<void> {
  const plan = migrate.plan;
  if (!plan || plan.fresh === 0) return;
  const result = await commitImport(app, plan);
  if (!result) return;
  saveBridge(app, (document.getElementById('mg-from') as HTMLInputElement | null)?.value.trim() ?? '');
  if (!result.failed.length) {
    migrate.plan = undefined;
    return app.toast(resultText(result));
  }
  app.toast(resultText(result), true);
  const failures = result.failed.slice(0, 50).map((f) => {
    const text = errorText(f.code);
    return { row: 0, level: 'red' as const, ar: text, en: text };
  });
  migrate.plan = { ...plan, fresh: result.failed.length, issues: [...failures, ...plan.issues] };
}
