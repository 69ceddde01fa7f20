// The write gate on a shop-network member: the captain seals, and the user
// hears which of three things happened. A queued sale leaves the till at
// once, because the outbox sends it by itself when the captain is back.
import type { Command, SealedEvent } from '../../core/calls.ts';
import type { App } from '../model.ts';
import { clearOpenSale } from '../screens/sell/open-sale.ts';
import { knownErrorText } from './error-texts.ts';
import { tr } from './lang.ts';
import type { SealByCaptain } from './network-hooks.ts';

export const CAPTAIN_AWAY = (): string =>
  tr('القبطان مش في الشبكة دلوقتي — العملية مستنية وهتتبعت أول ما يرجع', 'The captain is not on the network — the operation waits and goes out when it is back');

export const STILL_SETTLING = (): string =>
  tr('الشبكة لسه بتتظبط — العملية اتحفظت وهتتختم في ثواني', 'The network is still settling — the operation is kept and will be sealed in seconds');

export const CAPTAIN_REFUSED = (): string => tr('القبطان رفض العملية', 'The captain refused the operation');

export async function sealedByCaptain(app: App, seal: SealByCaptain, commands: Command[], okMessage?: string): Promise<SealedEvent[] | undefined> {
  const answer = await seal(commands);
  if (answer.ok) {
    if (okMessage) app.toast(okMessage);
    return answer.events;
  }
  if (answer.queued) {
    if (commands.some((c) => c.type === 'sale')) clearOpenSale(app.model.sale);
    app.toast(answer.settling ? STILL_SETTLING() : CAPTAIN_AWAY());
    app.draw();
    return undefined;
  }
  app.beep(false);
  app.toast(knownErrorText(answer.code) ?? CAPTAIN_REFUSED(), true);
  return undefined;
}
