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

export interface MakeOptions {
  extra?: BackupExtra;
  password?: string;
  at?: Date;
  lock?: Lock;
}

export async function makeBackupText(events: readonly SealedEvent[], options: MakeOptions = {}): Promise<string> {
  const { extra, password, at = new Date(), lock = deviceLock() } = options;
  const content: BackupContent = { app: 'qorvana', v: 1, at: at.toISOString(), events: events.slice(), ...(extra ? { extra } : {}) };
  const json = JSON.stringify(content);
  if (!password) return PLAIN + json;
  const salt = randomBytes(SALT_BYTES);
  const iv = randomBytes(IV_BYTES);
  const data = await lock.seal(password, salt, iv, new TextEncoder().encode(json));
  return LOCKED + JSON.stringify({ salt: toBase64(salt), iv: toBase64(iv), data: toBase64(data) });
}

export function isLockedBackup(text: string): boolean {
  return text.startsWith(LOCKED);
}

export interface ReadOptions {
  lock?: Lock;
  // The chain is checked in an engine of its own, never the device's.
  freshCore?: () => Promise<Core>;
}

export async function readBackupText(text: string, password?: string, options: ReadOptions = {}): Promise<BackupContent> {
  const { lock = deviceLock(), freshCore = startEmbeddedCore } = options;
  const content = contentOf(await jsonOf(text, password, lock));
  const replayed = (await freshCore()).call('fromEvents', { events: content.events });
  if (!replayed.ok) throw new BackupError('CHAIN', replayed.error.message);
  return content;
}

async function jsonOf(text: string, password: string | undefined, lock: Lock): Promise<string> {
  if (text.startsWith(PLAIN)) return text.slice(PLAIN.length);
  if (!isLockedBackup(text)) throw new BackupError('FORMAT', 'no backup marker');
  if (!password) throw new BackupError('PASSWORD', 'the file is locked');
  // Bad JSON, bad Base64, a wrong password and altered data look alike here.
  try {
    const { salt, iv, data } = JSON.parse(text.slice(LOCKED.length));
    const plain = await lock.open(password, fromBase64(salt), fromBase64(iv), fromBase64(data));
    return new TextDecoder('utf-8', { fatal: true }).decode(plain);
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
