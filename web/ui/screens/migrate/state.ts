// What the import screen holds for the page's life: the last kind chosen,
// the check on show and the posting under way.
import type { Command } from '../../../core/calls.ts';

export interface ImportIssue {
  row: number;
  level: 'red' | 'amber';
  ar: string;
  en: string;
}

export interface ImportPlan {
  kind: string | null;
  columns: Record<string, number>;
  commands: Command[];
  issues: ImportIssue[];
  rows: number;
  fresh: number;
  names: Record<string, string>;
}

export interface ImportResult {
  posted: number;
  skipped: number;
  failed: { opId: string; code: string }[];
}

export interface Bridge {
  since?: string;
  from?: string;
  last?: string;
  done?: string;
}

export const migrate: {
  lastKind: string;
  fileName: string;
  plan?: ImportPlan;
  progress?: { done: number; total: number };
  watching?: { stop(): void };
} = { lastKind: '', fileName: '' };

export const KINDS: readonly (readonly [string, string, string])[] = [
  ['products', 'أصناف وأسعار ومخزن', 'Items, prices and stock'],
  ['customers', 'عملاء وأرصدتهم', 'Customers and balances'],
  ['suppliers', 'موردين وأرصدتهم', 'Suppliers and balances'],
  ['moves', 'حركات (بيع · شراء · مصروف)', 'Movements (sale · purchase · expense)'],
];
