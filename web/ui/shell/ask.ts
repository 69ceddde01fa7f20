// A core answer as a value, or what the screen shows when the core refused:
// screens of figures and lists draw what they can rather than stop at one
// failed query.
import type { ArgsOf, CallName } from '../../core/calls.ts';
import type { App } from '../model.ts';

export function ask<T>(app: App, name: CallName, args: ArgsOf<typeof name>, fallback: T): T {
  const answer = app.core.call(name, args as never);
  return answer.ok ? (answer.value as T) : fallback;
}

export function coreList<T>(app: App, call: CallName, args: object = {}): T[] {
  const list = ask<unknown>(app, call, args as ArgsOf<typeof call>, []);
  return Array.isArray(list) ? (list as T[]) : [];
}
