// The plans as the books keep them, and which period each was last recorded
// for on this device (the books keep no such mark).
import type { App } from '../../model.ts';
import { coreList } from '../../shell/ask.ts';
import { localDay } from '../../shell/ids.ts';
import type { Plan } from './due.ts';
import { isDue, periodKey } from './due.ts';

const DONE_KEY = 'qv.recurDone';

export const plans = (app: App): Plan[] => coreList<Plan>(app, 'recurringPlans');

const doneMarks = (app: App): Record<string, string> => app.kvGet<Record<string, string>>(DONE_KEY, {});

export const duePlans = (app: App): Plan[] => plans(app).filter((p) => isDue(p, localDay(), doneMarks(app)[p.id]));

export function markDone(app: App, plan: Plan): void {
  app.kvSet(DONE_KEY, { ...doneMarks(app), [plan.id]: periodKey(plan, localDay()) });
}
