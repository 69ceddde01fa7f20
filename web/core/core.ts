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
  _qv_result_length(): number;
}

export type CoreFactory = (options?: object) => Promise<CoreModule>;

type ArgsFor<N extends CallName> = {} extends ArgsOf<N> ? [args?: ArgsOf<N>] : [args: ArgsOf<N>];

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class Core {
  private ptr = 0;
  private capacity = 0;

  constructor(private readonly module: CoreModule) {}

  // Arguments may be left out only when the call needs none of them.
  call<N extends CallName>(name: N, ...[args]: ArgsFor<N>): Answer<ResultOf<N>> {
    const request = JSON.stringify(args === undefined ? { call: name } : { call: name, args });
    const answer = JSON.parse(this.handleLine(encoder.encode(request)));
    if (answer.error) return { ok: false, error: answer.error };
    return { ok: true, value: answer.result };
  }

  // The request line as bytes: replay batches are large, and encoding them
  // straight into wasm memory spares one copy.
  private handleLine(bytes: Uint8Array): string {
    const M = this.module;
    if (bytes.length > this.capacity) {
      if (this.ptr) M._free(this.ptr);
      this.capacity = Math.max(bytes.length, 2 * this.capacity, 1 << 16);
      this.ptr = M._malloc(this.capacity) >>> 0;
      if (!this.ptr) throw new Error(`out of wasm memory for ${bytes.length} bytes`);
    }
    M.HEAPU8.set(bytes, this.ptr);
    const at = M._qv_handle_line(this.ptr, bytes.length) >>> 0;
    const length = M._qv_result_length() >>> 0;
    // Copied out: the next call may grow (and move) the memory.
    return decoder.decode(M.HEAPU8.slice(at, at + length));
  }
}

export async function startCore(factory: CoreFactory): Promise<Core> {
  const module = await factory({
    print: (text: string) => console.log(text),
    printErr: (text: string) => console.error(text),
  });
  return new Core(module);
}
