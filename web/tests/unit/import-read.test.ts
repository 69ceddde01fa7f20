// Files a shop brings, read into tables: an .xlsx written by a real
// spreadsheet program, and the hostile files that must end as a fault code
// (never a hang, a crash or the tab out of memory).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { zipSync } from 'fflate';
import { startEmbeddedCore } from '../../core/embedded.ts';
import { readTableFile } from '../../import/read-table.ts';

const fixtures = path.join(__dirname, '..', '..', '..', 'web', 'tests', 'fixtures', 'import');
const small = (): Uint8Array => new Uint8Array(readFileSync(path.join(fixtures, 'small.xlsx')));
const text = (s: string): Uint8Array => new TextEncoder().encode(s);

// The end record's offset: its signature searched from the end.
function endRecord(bytes: Uint8Array): number {
  for (let at = bytes.length - 22; at >= 0; at--)
    if (bytes[at] === 0x50 && bytes[at + 1] === 0x4b && bytes[at + 2] === 5 && bytes[at + 3] === 6) return at;
  throw new Error('no end record');
}

// The first directory entry's offset.
const firstEntry = (bytes: Uint8Array): number => new DataView(bytes.buffer, bytes.byteOffset).getUint32(endRecord(bytes) + 16, true);

test('an .xlsx from a spreadsheet program: first sheet, shared strings, numbers as text, blank rows dropped', async () => {
  const core = await startEmbeddedCore();
  const read = readTableFile(core, 'Items.XLSX', small());
  assert.deepEqual(read, {
    ok: true,
    table: [
      ['Name', 'Selling Price', 'UnitCost', 'Qty'],
      ['شاي', '10', '12', '2'],
      ['سكر', '1,250.50 ج.م', '', '3'],
      ['أرز', '40', '30'],
    ],
  });
  // A 40-byte archive comment moves the end record back; it is still found.
  const bytes = small();
  const withComment = new Uint8Array(bytes.length + 40);
  withComment.set(bytes);
  new DataView(withComment.buffer).setUint16(endRecord(bytes) + 20, 40, true);
  withComment.fill(0x41, bytes.length);
  assert.deepEqual(readTableFile(core, 'a.xlsx', withComment), read);

  const big = readTableFile(core, 'items.xlsx', new Uint8Array(readFileSync(path.join(fixtures, 'items-1000.xlsx'))));
  assert.ok(big.ok);
  assert.equal(big.table.length, 1001);
  assert.deepEqual(big.table[1], ['6220000000000', 'صنف رقم 1', 'قسم 0', '5', '4', '1']);
});

test('files that are not what they claim, or hostile ones, end as fault codes', async () => {
  const core = await startEmbeddedCore();
  const outside = small();
  new DataView(outside.buffer).setUint32(firstEntry(outside) + 42, outside.length - 10, true);
  const claimed = small();
  new DataView(claimed.buffer).setUint32(firstEntry(claimed) + 20, 0x80000000, true);
  const wrongDirectory = small();
  new DataView(wrongDirectory.buffer).setUint32(endRecord(wrongDirectory) + 16, 3, true);
  // 100 MB of zeros deflate to about 100 KB.
  const bomb = zipSync({ 'xl/worksheets/sheet1.xml': [new Uint8Array(100 * 1024 * 1024), { level: 9 }] });
  const stringsBomb = zipSync({
    'xl/worksheets/sheet1.xml': text('<row><c r="A1" t="s"><v>0</v></c></row>'),
    'xl/sharedStrings.xml': [new Uint8Array(40 * 1024 * 1024), { level: 9 }],
  });
  const noSheet = zipSync({ 'xl/workbook.xml': text('<workbook/>'), 'xl/worksheets/sheet1.bin': text('x') });
  const brokenDeflate = zipSync({ 'xl/worksheets/sheet1.xml': [text('<row>'.repeat(1000)), { level: 9 }] });
  const at = firstEntry(brokenDeflate);
  brokenDeflate.fill(0xff, 30 + 24, new DataView(brokenDeflate.buffer).getUint32(at + 20, true) + 30);
  const cases: [string, string, Uint8Array, string][] = [
    ['ten bytes', 'a.xlsx', text('0123456789'), 'NOT_ZIP'],
    ['an entry pointing outside the file', 'a.xlsx', outside, 'BAD_ZIP'],
    ['a 2 GB claimed size', 'a.xlsx', claimed, 'BAD_ZIP'],
    ['a directory that is not one', 'a.xlsx', wrongDirectory, 'BAD_ZIP'],
    ['a ZIP bomb', 'a.xlsx', bomb, 'TOO_BIG'],
    ['a bomb in the shared strings', 'a.xlsx', stringsBomb, 'TOO_BIG'],
    ['no worksheet', 'a.xlsx', noSheet, 'NO_SHEET'],
    ['broken compressed data', 'a.xlsx', brokenDeflate, 'BAD_ZIP'],
    ['invalid UTF-8', 'a.csv', new Uint8Array([0x61, 0x2c, 0xc3, 0x28, 0x0a]), 'BAD_TEXT'],
    ['a CSV with a 50 MB line', 'a.csv', text('name,price\n' + 'x'.repeat(50 * 1024 * 1024)), 'TOO_LONG'],
    ['deeply nested XML', 'a.xml', text('<n>'.repeat(1_000_000)), 'EMPTY'],
    ['deeply nested JSON', 'a.json', text('['.repeat(1_000_000)), 'BAD_TEXT'],
    ['an empty CSV', 'a.csv', text('\r\n ,\r\n'), 'EMPTY'],
  ];
  for (const [why, name, bytes, code] of cases) assert.deepEqual(readTableFile(core, name, bytes), { ok: false, code }, why);
});
