// A backup file is one line of text: "QVK0:" and the content's JSON, or
// "QVK1:" and the JSON of {salt, iv, data} (Base64) holding that content
// encrypted with a password. Reading checks the whole hash chain with a fresh
// core, so a file that reads is a log the engine accepts.
import type { SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import { startEmbeddedCore } from '../core/embedded.ts';
import { BackupError } from '../store/errors.ts';
import { fromBase64, toBase64 } from './base64.ts';
import type { Lock } from './lock.ts';
import { IV_BYTES, SALT_BYTES, deviceLock, randomBytes } from './lock.ts';

const PLAIN = 'QVK0:';
const LOCKED = 'QVK1:';

export interface BackupExtra {
  shop: string;
  currency: string;
}

export interface BackupContent {
  app: 'qorvana';
  v: 1;
  at: string;
  events: SealedEvent[];
  extra?: BackupExtra;
}

// Told the name of each step as it ends, so a benchmark can time them.
export type StepClock = (step: string) => void;

export interface MakeOptions {
  extra?: BackupExtra;
  password?: string;
  at?: Date;
  lock?: Lock;
  step?: StepClock;
}

export function makeBackupText(events: readonly SealedEvent[], options: MakeOptions = {}): Promise<string> {
  return makeBackupOfJson(JSON.stringify(events), options);
}

// The events list as JSON text, or as the core wrote it in UTF-8.
export type EventsJson = string | Uint8Array;

// The same text as JSON.stringify of the content, with the events list
// spliced in as given: a shop's whole log is never parsed only to be
// written out again.
export async function makeBackupOfJson(events: EventsJson, options: MakeOptions = {}): Promise<string> {
  const { extra, password, at = new Date(), lock = deviceLock(), step = ignoreStep } = options;
  const head = `{"app":"qorvana","v":1,"at":${JSON.stringify(at.toISOString())},"events":`;
  const tail = `${extra ? `,"extra":${JSON.stringify(extra)}` : ''}}`;
  if (!password) return PLAIN + head + textOf(events) + tail;
  const plain = utf8Of(head, events, tail);
  step('utf8');
  const salt = randomBytes(SALT_BYTES);
  const iv = randomBytes(IV_BYTES);
  const data = await lock.seal(password, salt, iv, plain);
  step('lock');
  // Base64 needs no escaping inside a JSON string.
  const text = `${LOCKED}{"salt":"${toBase64(salt)}","iv":"${toBase64(iv)}","data":"${toBase64(data)}"}`;
  step('base64');
  return text;
}

const textOf = (json: EventsJson): string => (typeof json === 'string' ? json : new TextDecoder().decode(json));

function utf8Of(head: string, events: EventsJson, tail: string): Uint8Array {
  if (typeof events === 'string') return new TextEncoder().encode(head + events + tail);
  const [h, t] = [new TextEncoder().encode(head), new TextEncoder().encode(tail)];
  const bytes = new Uint8Array(h.length + events.length + t.length);
  bytes.set(h);
  bytes.set(events, h.length);
  bytes.set(t, h.length + events.length);
  return bytes;
}

export function isLockedBackup(text: string): boolean {
  return text.startsWith(LOCKED);
}

export interface ReadOptions {
  lock?: Lock;
  // The chain is checked in an engine of its own, never the device's.
  freshCore?: () => Promise<Core>;
  step?: StepClock;
}

const ignoreStep: StepClock = () => undefined;

export async function readBackupText(text: string, password?: string, options: ReadOptions = {}): Promise<BackupContent> {
  return (await readBackup(text, password, options)).content;
}

// The content, each event as the JSON line the chain check replayed, and
// the engine that replayed them: a restore stores those lines and takes
// that engine rather than replaying the log again.
export interface ReadBackup {
  content: BackupContent;
  lines: string[];
  checked: Core;
}

export async function readBackup(text: string, password?: string, options: ReadOptions = {}): Promise<ReadBackup> {
  const { lock = deviceLock(), freshCore = startEmbeddedCore, step = ignoreStep } = options;
  const content = contentOf(await jsonOf(text, password, lock, step));
  step('parse');
  const lines = content.events.map((event) => JSON.stringify(event));
  step('lines');
  const core = await freshCore();
  step('core start');
  // Lines, not a fromEvents request: no request of the whole log to build
  // and parse again, and canonical lines are hashed as they are.
  const replayed = core.replayLines(lines.join('\n'));
  if (!replayed.ok) throw new BackupError('CHAIN', replayed.error.message);
  step('chain');
  return { content, lines, checked: core };
}

async function jsonOf(text: string, password: string | undefined, lock: Lock, step: StepClock): Promise<string> {
  if (text.startsWith(PLAIN)) return text.slice(PLAIN.length);
  if (!isLockedBackup(text)) throw new BackupError('FORMAT', 'no backup marker');
  if (!password) throw new BackupError('PASSWORD', 'the file is locked');
  // Bad JSON, bad Base64, a wrong password and altered data look alike here.
  try {
    const { salt, iv, data } = JSON.parse(text.slice(LOCKED.length));
    const [saltBytes, ivBytes, dataBytes] = [fromBase64(salt), fromBase64(iv), fromBase64(data)];
    step('base64');
    const plain = await lock.open(password, saltBytes, ivBytes, dataBytes);
    step('unlock');
    const json = new TextDecoder('utf-8', { fatal: true }).decode(plain);
    step('utf8');
    return json;
  } catch {
    throw new BackupError('PASSWORD', 'cannot unlock');
  }
}

function contentOf(json: string): BackupContent {
  let content: unknown;
  try {
    content = JSON.parse(json);
  } catch {
    throw new BackupError('FORMAT', 'not JSON');
  }
  const c = content as Partial<BackupContent> | null;
  if (!c || c.app !== 'qorvana' || c.v !== 1 || !Array.isArray(c.events)) throw new BackupError('FORMAT', 'not a qorvana backup');
  return c as BackupContent;
}
