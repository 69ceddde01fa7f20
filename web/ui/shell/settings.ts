// The settings record "qv.settings": read once at start, defaults filled in,
// written back whole after every change.
import type { Lang } from './lang.ts';
import { isPhoneOrTablet } from './save-file.ts';

export type Theme = 'dark' | 'light';
export type Mode = 'simple' | 'acct';
export type UpdateMode = 'manual' | 'auto' | 'week';

export interface Settings {
  taxBp: number;
  maxDisc: number;
  pinHash: string;
  lang: Lang;
  theme: Theme;
  zoom?: number;
  lockMin?: number;
  mode?: Mode;
  sections?: Record<string, boolean>;
  trade?: string;
  shopName?: string;
  currency?: string;
  morning?: boolean;
  updMode?: UpdateMode;
  cc?: string;
  // The receipt mark under every receipt; on unless switched off.
  receiptMark?: boolean;
  // Width of the till's thermal paper in mm; 80 unless "58".
  paper?: '80' | '58';
  // The restaurant's tables, numbered from 1; 12 unless set.
  tables?: number;
  // Fields other parts of the program keep here.
  [field: string]: unknown;
}

export const SETTINGS_KEY = 'qv.settings';

const DEFAULTS: Settings = { taxBp: 1400, maxDisc: 5, pinHash: '', lang: 'ar', theme: 'dark' };

export function withDefaults(stored: unknown): Settings {
  const record = stored && typeof stored === 'object' && !Array.isArray(stored) ? stored : {};
  const settings: Settings = { ...DEFAULTS, ...record };
  if (settings.lang !== 'ar' && settings.lang !== 'en') settings.lang = 'ar';
  if (settings.theme !== 'dark' && settings.theme !== 'light') settings.theme = 'dark';
  return settings;
}

// Phones and tablets lock by themselves after 5 idle minutes; a PC at the
// till does not unless the owner asks.
export function idleMinutes(settings: Settings, userAgent: string): number {
  if (typeof settings.lockMin === 'number' && settings.lockMin >= 0) return settings.lockMin;
  return isPhoneOrTablet(userAgent) ? 5 : 0;
}

export const currencyCode = (settings: Settings): string => settings.currency || 'EGP';
