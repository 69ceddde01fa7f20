// `commitImport`: the plan's commands posted through the write gate in
// batches, in the core's posting order, with the progress shown between
// batches. A batch the engine refuses is posted again one command at a time,
// so one bad row keeps out only itself.
import type { Command } from '../../../core/calls.ts';
import type { App } from '../../model.ts';
import { errorText } from '../../shell/error-texts.ts';
import { localDay, localMinute } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { NETWORK_HOOKS } from '../../shell/network-hooks.ts';
import { refusalText, trySubmitCommands } from '../../shell/write.ts';
import type { Bridge, ImportPlan, ImportResult } from './state.ts';
import { migrate } from './state.ts';

// About 20 appends for a big import (each append has its own cost), never
// fewer than 500 commands each; the progress bar moves and the page answers
// between them.
const batchSize = (total: number): number => Math.max(500, Math.ceil(total / 20));

const nextFrame = (): Promise<void> => new Promise((resolve) => setTimeout(resolve, 0));

// Nothing when refused as a whole (said already).
export async function commitImport(app: App, plan: ImportPlan): Promise<ImportResult | undefined> {
  if (NETWORK_HOOKS.sealByCaptain?.(app))
    return void app.refuse(tr('النقل من البيانات القديمة بيتعمل من جهاز القبطان', 'Importing old data is done on the captain PC'));
  const ledger = app.model.ledger;
  if (!ledger?.store || ledger.locked) return void app.refuse(refusalText('LOCKED'));
  const order = app.core.call('importPostList', { commands: plan.commands, names: plan.names });
  if (!order.ok) return void app.refuse(errorText(order.error.code));
  const { commands, skipped } = order.value as { commands: Command[]; skipped: number };
  const result: ImportResult = { posted: 0, skipped, failed: [] };
  migrate.progress = { done: 0, total: commands.length };
  try {
    const size = batchSize(commands.length);
    for (let at = 0; at < commands.length; at += size) {
      const batch = commands.slice(at, at + size);
      const outcome = await trySubmitCommands(app, batch);
      if (!outcome) return undefined;
      if (outcome.ok) result.posted += outcome.events.length;
      else if (!(await oneByOne(app, batch, outcome.code, result))) return undefined;
      migrate.progress = { done: at + batch.length, total: commands.length };
      app.draw();
      await nextFrame();
    }
  } finally {
    migrate.progress = undefined;
  }
  return result;
}

// False when the store itself refused: nothing more can enter now.
async function oneByOne(app: App, batch: Command[], code: string, result: ImportResult): Promise<boolean> {
  if (code === 'NOT_SAVED' || code === 'LOCKED') {
    app.refuse(refusalText(code));
    return false;
  }
  for (const command of batch) {
    const outcome = await trySubmitCommands(app, [command]);
    if (!outcome) return false;
    if (outcome.ok) result.posted += 1;
    else if (outcome.code === 'NOT_SAVED' || outcome.code === 'LOCKED') return oneByOne(app, [], outcome.code, result);
    else result.failed.push({ opId: command.opId, code: outcome.code });
  }
  return true;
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
