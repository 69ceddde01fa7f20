// The page's one state and the shapes every screen shares. Views are pure
// functions of the App; actions change the model and write through the gate.
import type { TemplateResult } from 'lit-html';
import type { Core } from '../core/core.ts';
import type { Command, SealedEvent } from '../core/calls.ts';
import type { Ledger } from '../ledger/start-up.ts';
import type { Draft } from '../store/event-store.ts';
import type { HostBridge } from '../store/host-transport.ts';
import type { Feed } from './shell/feed.ts';
import type { MoneyTexts } from './shell/money.ts';
import type { Settings } from './shell/settings.ts';
import type { SaleState } from './screens/sell/sale-state.ts';

export type Role = 'admin' | 'cashier' | 'stock' | 'accountant';

export interface User {
  id: string;
  name: string;
}

// A catalogue product as the screens read it, with the fields they show.
export interface ProductRow {
  sku: string;
  name: string;
  price: number;
  barcode: string;
  expiry: string;
  origin: string;
  official: number;
  [field: string]: unknown;
}

export interface Model {
  settings: Settings;
  section: string;
  role: Role | null;
  user: User;
  idleLocked: boolean;
  lastActivity: number;
  saving: boolean;
  // Undefined while the store is opening.
  ledger?: Ledger;
  persisted?: boolean;
  products: ProductRow[];
  // The same products by sku.
  productIndex: Map<string, ProductRow>;
  // Stock at the shop in thousandths of the base unit, by sku; built on first
  // use and kept current from the moves of events written here.
  shopStock?: Map<string, number>;
  // Sales held on this device (the store's drafts).
  drafts: Draft[];
  // The till's open sale.
  sale: SaleState;
  openGroups: Set<number>;
  moreOpen: boolean;
  fullScreen: boolean;
  // The field last typed into with the on-screen pad, put back after a draw.
  focus?: { id: string; value: string };
  // What the update feed offered at its last reading.
  update?: UpdateState;
  // A step waiting for a manager's approval.
  managerCall?: ManagerCall;
  // Page-local facts of one screen (a search, an open card); cleared on navigation.
  local: Record<string, unknown>;
}

// What a cashier may not do alone: why it needs a manager, and the step run
// as the approver once approved.
export interface ManagerCall {
  why: string;
  run(app: App): void | Promise<void>;
}

export type WriteResult = SealedEvent | undefined;

// What views and actions are handed: the model and the shell's services.
export interface App {
  model: Model;
  core: Core;
  money: MoneyTexts;
  // Typed text in the form searches compare (the core folds it).
  fold(text: string): string;
  draw(): void;
  toast(text: string, isError?: boolean): void;
  beep(ok: boolean): void;
  // A refusal: the low tone and the reason.
  refuse(text: string): void;
  saveSettings(): void;
  kvGet<T>(key: string, fallback: T): T;
  kvSet(key: string, value: unknown): void;
  kvRemove(key: string): void;
  // The write gate: seals, stores and reports; nothing when refused.
  submit(command: Omit<Command, 'opId' | 'date'> & Partial<Command>, okMessage?: string): Promise<WriteResult>;
  submitAll(commands: (Omit<Command, 'opId' | 'date'> & Partial<Command>)[], okMessage?: string): Promise<SealedEvent[] | undefined>;
  // "Start over": this device's ledger, second copy and settings erased, then a reload.
  eraseDevice(): Promise<void>;
  deviceId: string;
  version: string;
  // The desktop host's command bridge; none in a browser.
  host?: HostBridge;
}

// What the update feed offered at its last reading.
export interface UpdateState {
  offer?: Feed;
  checked: boolean;
  feed?: Feed;
}

export type Action = (app: App, el: HTMLElement) => void | Promise<void>;
export type ActionTable = Record<string, Action>;

export interface Screen {
  view(app: App): TemplateResult;
  // Cards that flow in columns (settings, tools).
  wide?: boolean;
  actions?: ActionTable;
  // Field id → action run on Enter in that field.
  enter?: Record<string, string>;
}
