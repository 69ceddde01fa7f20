// The messages devices of one shop send each other over the hub, and the
// checking of what arrives. Everything here comes from another device and is
// untrusted: a text that is not one known, well-formed message is refused as
// a value, never thrown, and never half read.
import type { Command, SealedEvent } from '../core/calls.ts';
import type { HoldRecord } from '../ui/screens/sell/sale-state.ts';

export type Message =
  | { t: 'hello'; device: string; seq: number; hash: string; ver: string }
  | { t: 'refused'; opId: string; code: string; detail?: string }
  | { t: 'peers'; urls: string[] }
  | { t: 'resync' }
  | { t: 'events'; events: SealedEvent[] }
  | { t: 'holds'; holds: HoldRecord[] }
  | { t: 'hold'; hold: HoldRecord }
  | { t: 'cmd'; device: string; cmd: Command }
  | { t: 'done'; opId: string; seq: number }
  | { t: 'scan'; to: string; code: string };

export type MessageType = Message['t'];

// What the hub hands the captain: a member's message, or its leaving.
export type Envelope = { from: string; m: Message } | { from: string; gone: true };

export type Refusal = { ok: false; code: 'BAD_JSON' | 'BAD_MESSAGE' | 'UNKNOWN_MESSAGE'; detail: string };
export type Read<T> = { ok: true; value: T } | Refusal;

// A phone's barcode, a device id, an opId: short texts; longer ones are not ours.
const SHORT_TEXT = 200;

type Value = Record<string, unknown>;

const isObject = (v: unknown): v is Value => typeof v === 'object' && v !== null && !Array.isArray(v);
const isText = (v: unknown, max = SHORT_TEXT): v is string => typeof v === 'string' && v.length <= max;
const isCount = (v: unknown): v is number => Number.isSafeInteger(v) && (v as number) >= 0;
const isTexts = (v: unknown): v is string[] => Array.isArray(v) && v.every((u) => isText(u, 2000));

// The engine checks an event whole; here only what the network itself reads.
const isSealed = (v: unknown): v is SealedEvent => isObject(v) && isCount(v.seq) && isText(v.opId) && isText(v.hash);

const isCommand = (v: unknown): v is Command =>
  isObject(v) && isText(v.type) && isText(v.opId) && v.opId !== '' && isText(v.date) && (v.by === undefined || isText(v.by));

const isHold = (v: unknown): v is HoldRecord =>
  isObject(v) && isText(v.opId) && isText(v.device) && typeof v.name === 'string' && typeof v.at === 'string' &&
  Number.isSafeInteger(v.total) && Array.isArray(v.lines) && (v.customer === undefined || isText(v.customer));

// One row per type: the members it must carry, as a check of the whole object.
const SHAPES: Record<MessageType, (m: Value) => boolean> = {
  hello: (m) => isText(m.device) && isCount(m.seq) && isText(m.hash) && (m.ver === undefined || isText(m.ver)),
  refused: (m) => isText(m.opId) && isText(m.code) && (m.detail === undefined || isText(m.detail)),
  peers: (m) => isTexts(m.urls),
  resync: () => true,
  events: (m) => Array.isArray(m.events) && m.events.every(isSealed),
  holds: (m) => Array.isArray(m.holds) && m.holds.every(isHold),
  hold: (m) => isHold(m.hold),
  cmd: (m) => isText(m.device) && isCommand(m.cmd),
  done: (m) => isText(m.opId) && isCount(m.seq) && m.seq > 0,
  scan: (m) => isText(m.to) && isText(m.code) && m.code !== '',
};

export function checkMessage(value: unknown): Read<Message> {
  if (!isObject(value) || typeof value.t !== 'string') return { ok: false, code: 'BAD_MESSAGE', detail: 'no type' };
  const shape = Object.hasOwn(SHAPES, value.t) ? SHAPES[value.t as MessageType] : undefined;
  if (!shape) return { ok: false, code: 'UNKNOWN_MESSAGE', detail: value.t.slice(0, SHORT_TEXT) };
  if (!shape(value)) return { ok: false, code: 'BAD_MESSAGE', detail: value.t };
  // A hello without a version is an old program's: it differs from every version.
  if (value.t === 'hello') return { ok: true, value: { ...value, ver: value.ver ?? '' } as Message };
  return { ok: true, value: value as Message };
}

export function readMessage(text: string): Read<Message> {
  const parsed = parse(text);
  return parsed.ok ? checkMessage(parsed.value) : parsed;
}

export function readEnvelope(text: string): Read<Envelope> {
  const parsed = parse(text);
  if (!parsed.ok) return parsed;
  const e = parsed.value;
  if (!isObject(e) || !isText(e.from) || e.from === '') return { ok: false, code: 'BAD_MESSAGE', detail: 'no sender' };
  if (e.gone === true) return { ok: true, value: { from: e.from, gone: true } };
  const m = checkMessage(e.m);
  return m.ok ? { ok: true, value: { from: e.from, m: m.value } } : m;
}

// The hub finds the target before the message and the message's end at the
// last brace, so the envelope is written in exactly this order.
export function envelope(to: string, message: Message): string {
  return envelopeText(to, JSON.stringify(message));
}

// A message already written as text (a whole log is never parsed to be sent).
export function envelopeText(to: string, messageText: string): string {
  return `{"to":${JSON.stringify(to)},"m":${messageText}}`;
}

function parse(text: string): Read<unknown> {
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch {
    return { ok: false, code: 'BAD_JSON', detail: text.slice(0, 40) };
  }
}
