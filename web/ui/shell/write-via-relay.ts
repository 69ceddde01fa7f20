// The write gate on an owner's remote viewer: the commands go to the shop
// through the relay and are sealed there when the shop is next online;
// nothing is recorded here.
import type { Command } from '../../core/calls.ts';
import type { App } from '../model.ts';
import { tr } from './lang.ts';
import { RELAY_HOOKS } from './relay-hooks.ts';

export const NO_INTERNET = () => tr('مفيش نت — جرّب تاني', 'No internet — try again');
export const AT_THE_SHOP = () => tr('هيتسجّل في المحل أول ما يشوف النت', 'recorded at the shop as soon as it is online');
export const SENT_TO_SHOP = () => tr('اتبعت للمحل — هيتسجّل أول ما يشوف النت', 'Sent to the shop — recorded as soon as it is online');

export async function sentToShop(app: App, commands: Command[], okMessage?: string): Promise<undefined> {
  const sent = (await RELAY_HOOKS.sendToShop?.(app, commands)) ?? false;
  if (!sent) {
    app.beep(false);
    app.toast(NO_INTERNET(), true);
  } else app.toast(okMessage ? `${okMessage} · ${AT_THE_SHOP()}` : SENT_TO_SHOP());
  return undefined;
}
