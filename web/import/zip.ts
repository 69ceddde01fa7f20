// The directory of a ZIP file (an .xlsx is one) and the data of its entries.
// Every offset and length read from the file is checked against its size,
// and inflating stops at a limit, so a hostile file ends as a fault code.
import { Inflate } from 'fflate';

export class ImportFault extends Error {
  constructor(readonly code: string) {
    super(code);
  }
}

export interface ZipEntry {
  name: string;
  method: number;
  start: number;
  size: number;
}

const END_SIGNATURE = 0x06054b50;
const ENTRY_SIGNATURE = 0x02014b50;
// The end record is 22 bytes; its comment may add up to 65535.
const END_RECORD = 22;
const LONGEST_END = END_RECORD + 65535;
// Compressed data is fed in slices this long, so no one push can inflate
// more than about a thousand times its size before the limit is looked at.
const SLICE = 16 * 1024;

const names = new TextDecoder('utf-8');

export function zipEntries(bytes: Uint8Array): ZipEntry[] {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const size = bytes.byteLength;
  let end = -1;
  for (let at = size - END_RECORD; at >= 0 && at >= size - LONGEST_END; at--) {
    if (view.getUint32(at, true) === END_SIGNATURE) {
      end = at;
      break;
    }
  }
  if (end < 0) throw new ImportFault('NOT_ZIP');
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  const entries: ZipEntry[] = [];
  const within = (from: number, length: number): boolean => from >= 0 && length >= 0 && from + length <= size;
  for (let i = 0; i < count; i++) {
    if (!within(at, 46) || view.getUint32(at, true) !== ENTRY_SIGNATURE) throw new ImportFault('BAD_ZIP');
    const method = view.getUint16(at + 10, true);
    const compressed = view.getUint32(at + 20, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    const local = view.getUint32(at + 42, true);
    if (!within(at + 46, nameLength) || !within(local, 30)) throw new ImportFault('BAD_ZIP');
    const name = names.decode(bytes.subarray(at + 46, at + 46 + nameLength));
    const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    if (!within(start, compressed)) throw new ImportFault('BAD_ZIP');
    entries.push({ name, method, start, size: compressed });
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

// The entry's bytes: stored as is, or inflated; empty for any other method.
// More than `limit` bytes out is "TOO_BIG"; broken compressed data "BAD_ZIP".
export function entryData(bytes: Uint8Array, entry: ZipEntry, limit: number): Uint8Array {
  const data = bytes.subarray(entry.start, entry.start + entry.size);
  if (entry.method === 0) {
    if (data.byteLength > limit) throw new ImportFault('TOO_BIG');
    return data;
  }
  if (entry.method !== 8) return new Uint8Array();
  const chunks: Uint8Array[] = [];
  let total = 0;
  const inflater = new Inflate((chunk) => {
    total += chunk.byteLength;
    if (total > limit) throw new ImportFault('TOO_BIG');
    chunks.push(chunk);
  });
  try {
    for (let at = 0; at < data.byteLength || at === 0; at += SLICE) {
      const last = at + SLICE >= data.byteLength;
      inflater.push(data.subarray(at, at + SLICE), last);
      if (last) break;
    }
  } catch (e) {
    throw e instanceof ImportFault ? e : new ImportFault('BAD_ZIP');
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.byteLength;
  }
  return out;
}
