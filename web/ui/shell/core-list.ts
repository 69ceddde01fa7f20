// A list the core answers; an empty one when it refuses, so a screen draws
// what it can instead of breaking.
import type { CallName } from '../../core/calls.ts';
import type { App } from '../model.ts';

export function coreList<T>(app: App, call: CallName, args: object = {}): T[] {
  const answer = (app.core.call as (name: CallName, args: object) => { ok: boolean; value?: unknown })(call, args);
  return answer.ok && Array.isArray(answer.value) ? (answer.value as T[]) : [];
}
