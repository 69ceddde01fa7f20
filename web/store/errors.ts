// The store's errors as values with codes. The message is the code, ": " and
// the detail (or the code alone), so a code survives being shown as text.
export type StoreErrorCode = 'SEQ_GAP' | 'DUPLICATE' | 'WRITE_FAILED' | 'UNAVAILABLE' | 'BUSY';

class CodedError<C extends string> extends Error {
  constructor(readonly code: C, readonly detail?: string) {
    super(detail ? `${code}: ${detail}` : code);
  }
}

export class StoreError extends CodedError<StoreErrorCode> {
  override name = 'StoreError';
}

// Shared with backup files; the store raises only "DIFFERENT".
export class BackupError extends CodedError<string> {
  override name = 'BackupError';
}

export const BUSY_DETAIL = 'the device ledger is open elsewhere or locked';

export function messageOf(e: unknown): string {
  if (e instanceof Error) return e.message;
  if (e && typeof e === 'object' && 'message' in e) return String((e as { message: unknown }).message);
  return String(e);
}
