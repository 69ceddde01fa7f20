// The SQLite library's own module file, imported directly (its package does
// not export that path); only the little the store worker uses is typed.
declare module 'sqlite3-wasm-module' {
  export interface Sqlite3Db {
    pointer: number;
    exec(sql: string): unknown;
    exec(options: { sql: string; bind?: unknown[]; rowMode?: 'object' | 'array'; returnValue?: 'resultRows' }): unknown;
    close(): void;
  }
  export interface PoolUtil {
    OpfsSAHPoolDb: new (filename: string) => Sqlite3Db;
    removeVfs(): Promise<boolean>;
  }
  export interface Sqlite3 {
    version: { libVersion: string };
    oo1: { DB: new (filename: string, flags?: string) => Sqlite3Db };
    capi: {
      sqlite3_deserialize(db: number, schema: string, data: number, size: number, bufSize: number, flags: number): number;
      sqlite3_progress_handler(db: number, steps: number, handler: ((arg: number) => number) | 0, arg: number): void;
      sqlite3_js_rc_str(rc: number): string;
      SQLITE_DESERIALIZE_FREEONCLOSE: number;
      SQLITE_DESERIALIZE_READONLY: number;
    };
    wasm: { allocFromTypedArray(bytes: Uint8Array): number; dealloc(ptr: number): void };
    installOpfsSAHPoolVfs(options: Record<string, unknown>): Promise<PoolUtil>;
  }
  const init: (options?: Record<string, unknown>) => Promise<Sqlite3>;
  export default init;
}
