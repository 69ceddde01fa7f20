// The page's one door into the C++ core compiled to WebAssembly. After one
// asynchronous start every call is synchronous: request bytes go into the
// module's memory, the answer's bytes come back out, exactly as the native
// CLI sees them. Errors are values ({ok:false, error}), never exceptions.
import type { Answer, ArgsOf, CallName, ResultOf } from './calls.ts';

export interface CoreModule {
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(ptr: number): void;
  _qv_handle_line(ptr: number, length: number): number;
  _qv_replay_lines(ptr: number, length: number): number;
  _qv_result_length(): number;
}

export type CoreFactory = (options?: object) => Promise<CoreModule>;

type ArgsFor<N extends CallName> = {} extends ArgsOf<N> ? [args?: ArgsOf<N>] : [args: ArgsOf<N>];

const encoder = new TextEncoder();
const decoder = new TextDecoder();
// Every answer is {"result":...} or {"error":...}.
const RESULT_HEAD = encoder.encode('{"result":');

const startsWith = (bytes: Uint8Array, head: Uint8Array): boolean => head.every((b, i) => bytes[i] === b);

export class Core {
  private ptr = 0;
  private capacity = 0;

  constructor(private module: CoreModule) {}

  // Becomes `other`, an engine that already holds what this one should (a
  // restore's checked engine), instead of replaying the same log again.
  // `other` is not used afterwards.
  adopt(other: Core): void {
    [this.module, this.ptr, this.capacity] = [other.module, other.ptr, other.capacity];
  }

  // Arguments may be left out only when the call needs none of them.
  call<N extends CallName>(name: N, ...[args]: ArgsFor<N>): Answer<ResultOf<N>> {
    const request = JSON.stringify(args === undefined ? { call: name } : { call: name, args });
    return this.answer(this.module._qv_handle_line, request);
  }

  // Stored events, one per line, continuing the replay: the same answer as
  // the "replayLines" call, but the text goes into the module's memory as it
  // is, with no request around it to escape and parse again.
  replayLines(text: string | Uint8Array): Answer<ResultOf<'replayLines'>> {
    return this.answer(this.module._qv_replay_lines, text);
  }

  // The result's JSON as the core wrote it, unparsed: a whole log is written
  // out again as it is (a backup), and parsing it only to print it is waste.
  resultBytes<N extends CallName>(name: N, ...[args]: ArgsFor<N>): Answer<Uint8Array> {
    const request = JSON.stringify(args === undefined ? { call: name } : { call: name, args });
    const bytes = this.answerBytes(this.module._qv_handle_line, request);
    if (startsWith(bytes, RESULT_HEAD)) return { ok: true, value: bytes.subarray(RESULT_HEAD.length, bytes.length - 1) };
    return { ok: false, error: JSON.parse(decoder.decode(bytes)).error };
  }

  // The same as text, for what only passes through the page as text (a
  // whole log going out to a member).
  callText<N extends CallName>(name: N, ...[args]: ArgsFor<N>): Answer<string> {
    const bytes = this.resultBytes(name, ...([args] as ArgsFor<N>));
    return bytes.ok ? { ok: true, value: decoder.decode(bytes.value) } : bytes;
  }

  private answer<R>(entry: (ptr: number, length: number) => number, input: string | Uint8Array): Answer<R> {
    const answer = JSON.parse(decoder.decode(this.answerBytes(entry, input)));
    if (answer.error) return { ok: false, error: answer.error };
    return { ok: true, value: answer.result };
  }

  // A copy: the next call may grow (and move) the memory.
  private answerBytes(entry: (ptr: number, length: number) => number, input: string | Uint8Array): Uint8Array {
    const M = this.module;
    const length = this.put(input);
    const at = entry.call(M, this.ptr, length) >>> 0;
    const size = M._qv_result_length() >>> 0;
    return M.HEAPU8.slice(at, at + size);
  }

  // Text is encoded straight into wasm memory, bytes copied once. Stored
  // text is mostly ASCII: room for its length is tried first.
  private put(input: string | Uint8Array): number {
    const M = this.module;
    if (typeof input !== 'string') {
      this.reserve(input.length);
      M.HEAPU8.set(input, this.ptr);
      return input.length;
    }
    this.reserve(input.length);
    let done = encoder.encodeInto(input, M.HEAPU8.subarray(this.ptr, this.ptr + this.capacity));
    if (done.read < input.length) {
      this.reserve(done.written + 3 * (input.length - done.read));
      done = encoder.encodeInto(input, M.HEAPU8.subarray(this.ptr, this.ptr + this.capacity));
    }
    return done.written;
  }

  private reserve(size: number): void {
    if (size <= this.capacity) return;
    const M = this.module;
    const capacity = Math.max(size, 2 * this.capacity, 1 << 16);
    if (this.ptr) M._free(this.ptr);
    this.ptr = M._malloc(capacity) >>> 0;
    this.capacity = this.ptr ? capacity : 0;
    if (!this.ptr) throw new Error(`out of wasm memory for ${size} bytes`);
  }
}

export async function startCore(factory: CoreFactory): Promise<Core> {
  const module = await factory({
    print: (text: string) => console.log(text),
    printErr: (text: string) => console.error(text),
  });
  return new Core(module);
}
