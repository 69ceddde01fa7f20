// Which sections a user may open, and how the navigation groups them.
import type { Role } from '../model.ts';
import type { IconName } from './icons.ts';
import type { Settings } from './settings.ts';

export interface Section {
  key: string;
  icon: IconName;
  title: readonly [ar: string, en: string];
  // 'all': every signed-in role.
  roles: 'all' | readonly Role[];
  group: number;
  acct?: boolean;
  kinds?: readonly string[];
  opt?: boolean;
}

export interface Group {
  n: number;
  title: readonly [ar: string, en: string];
  keys: readonly string[];
}

export const GROUPS: readonly Group[] = [
  { n: 1, title: ['اليومي', 'Daily'], keys: ['home', 'sell', 'scanner', 'buy', 'money', 'today'] },
  { n: 2, title: ['المخزن', 'Stock'], keys: ['products', 'count', 'procure'] },
  { n: 3, title: ['العملاء والبيع', 'Customers and selling'], keys: ['promos', 'crm', 'kitchen', 'delivery'] },
  { n: 4, title: ['الإدارة', 'Management'], keys: ['reports', 'payroll', 'assets', 'recurring', 'edge', 'studio'] },
  { n: 5, title: ['المحاسب', 'Accountant'], keys: ['books', 'ledger', 'bank', 'smart'] },
  { n: 6, title: ['أدوات ومساعدة', 'Tools and help'], keys: ['migrate', 'guide', 'support', 'setup'] },
];

export const ROLE_TITLES: Record<Role | 'manager', readonly [string, string]> = {
  admin: ['المالك', 'Owner'],
  manager: ['مدير', 'Manager'],
  cashier: ['كاشير', 'Cashier'],
  stock: ['أمين مخزن', 'Storekeeper'],
  accountant: ['محاسب (قراية بس)', 'Accountant (read only)'],
};

// The accountant always works in accountant mode; everyone else by the switch.
export function inAccountantMode(role: Role | null, settings: Settings): boolean {
  return role === 'accountant' || settings.mode === 'acct';
}

export function canOpen(section: Section, role: Role | null, settings: Settings): boolean {
  if (!role || (section.roles !== 'all' && !section.roles.includes(role))) return false;
  const chosen = settings.sections?.[section.key];
  if (chosen !== undefined) {
    if (!chosen) return false;
  } else if (section.kinds) {
    const trade = settings.trade ?? 'other';
    if (trade !== '' && !section.kinds.includes(trade)) return false;
  }
  return !section.acct || inAccountantMode(role, settings);
}

// The groups with the sections this user may open, in the table's order.
export function navigation(sections: ReadonlyMap<string, Section>, role: Role | null, settings: Settings) {
  return GROUPS.map((group) => ({
    group,
    sections: group.keys.map((k) => sections.get(k)!).filter((s) => s && canOpen(s, role, settings)),
  })).filter((g) => g.sections.length > 0);
}

// The phone's bottom bar: the first four of these the user may open.
export const BOTTOM_KEYS = ['home', 'sell', 'buy', 'money'] as const;
