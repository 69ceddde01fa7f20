// Which page a draw shows: the sign-in page until someone is signed in over
// an open store, home instead of a section the user may not open, and the
// first-run page for the owner of an empty ledger who has not said what the
// shop sells.
import type { App } from '../model.ts';
import { PAGE_ROLES, SECTIONS } from './section-table.ts';
import { canOpen } from './navigation.ts';

// The device registers itself before anyone can act, so a ledger that holds
// nothing but device registrations is still empty.
export function ledgerEmpty(app: App): boolean {
  const devices = app.core.call('devices', {});
  return (app.model.ledger?.count ?? 0) === (devices.ok ? (devices.value as unknown[]).length : 0);
}

export function resolveSection(app: App): string {
  const { model } = app;
  if (!model.ledger?.store || model.role === null) return 'login';
  let key = model.section === 'login' ? 'home' : model.section;
  const section = SECTIONS.get(key);
  const pageRoles = PAGE_ROLES[key as keyof typeof PAGE_ROLES];
  if (section ? !canOpen(section, model.role, model.settings) : !pageRoles?.includes(model.role)) key = 'home';
  if (key !== 'support' && model.role === 'admin' && model.user.id === 'owner' && model.settings.trade === undefined && ledgerEmpty(app))
    return 'start';
  return key;
}
