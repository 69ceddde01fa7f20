// The WebAssembly core driven with raw bytes, shared by the Node runner of
// the CLI and the wasm benchmark: lines are copied into the module's memory
// and answers copied out, never turned into JavaScript strings.
'use strict';

// One reusable input buffer inside the module's memory. Pointers and sizes
// come back from wasm as signed 32-bit numbers: ">>> 0" keeps those above
// 2 GiB positive.
class Core {
  constructor(M) {
    this.M = M;
    this.ptr = 0;
    this.capacity = 0;
  }

  put(bytes) {
    if (bytes.length > this.capacity) {
      if (this.ptr) this.M._free(this.ptr);
      this.capacity = Math.max(bytes.length, 2 * this.capacity, 1 << 16);
      this.ptr = this.M._malloc(this.capacity) >>> 0;
      if (!this.ptr) throw new Error(`out of wasm memory for a line of ${bytes.length} bytes`);
    }
    this.M.HEAPU8.set(bytes, this.ptr);
    return this.ptr;
  }

  // Copies the answer out: the memory may grow (and move) on the next call.
  take(resultPtr) {
    const ptr = resultPtr >>> 0;
    const length = this.M._qv_result_length() >>> 0;
    return Buffer.from(this.M.HEAPU8.subarray(ptr, ptr + length));
  }

  handleLine(line) {
    return this.take(this.M._qv_handle_line(this.put(line), line.length));
  }

  verifyBegin() { this.M._qv_verify_begin(); }
  verifyLine(line) { this.M._qv_verify_line(this.put(line), line.length); }
  verifyEnd() {
    const line = this.take(this.M._qv_verify_end());
    return { line, exitCode: this.M._qv_verify_exit_code() };
  }

  noFile(filePath) {
    const bytes = Buffer.from(filePath);
    return { line: this.take(this.M._qv_no_file(this.put(bytes), bytes.length)),
             exitCode: this.M._qv_no_file_exit_code() };
  }
}

module.exports = { Core };
