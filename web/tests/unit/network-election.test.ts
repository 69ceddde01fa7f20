// Which PC seals in the automatic network, and the new shop code.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { BeaconPeer } from '../../network/election.ts';
import { electLeader } from '../../network/election.ts';
import { checkShopCode, newShopCode } from '../../network/shop-code.ts';

const peer = (device: string, seq: number, lead = false): BeaconPeer => ({ device, seq, lead });

test('the election picks the most events, then the first device id, and keeps a leader it still sees', () => {
  const cases: [string, [string, string, number, BeaconPeer[]], string][] = [
    ['alone, no leader yet', ['', 'me', 0, []], 'me'],
    ['two peers ahead and tied: the first id of them', ['', 'me', 9, [peer('pc-b', 10), peer('pc-a', 10)]], 'pc-a'],
    ['a tie with this device goes to the first id', ['', 'pc-b', 10, [peer('pc-a', 10)]], 'pc-a'],
    ['more events win over a first id', ['', 'pc-b', 11, [peer('pc-a', 10)]], 'pc-b'],
    ['a leader this device has and another claiming too: more events win', ['me', 'me', 5, [peer('pc-a', 7, true)]], 'pc-a'],
    ['... and this device stays when it holds more', ['me', 'me', 8, [peer('pc-a', 7, true)]], 'me'],
    ['... ties to the first id', ['pc-z', 'pc-z', 7, [peer('pc-a', 7, true)]], 'pc-a'],
    ['a leader that is seen stays though another holds more', ['pc-a', 'me', 3, [peer('pc-a', 3, true), peer('pc-b', 50)]], 'pc-a'],
    ['this device leads and nobody claims: it stays', ['me', 'me', 1, [peer('pc-a', 50)]], 'me'],
    ['a leader no longer seen is replaced by the best of all', ['pc-gone', 'me', 4, [peer('pc-a', 3)]], 'me'],
    ['with no leader a claiming peer is followed, whatever it holds', ['', 'me', 40, [peer('pc-b', 2, true), peer('pc-a', 9)]], 'pc-b'],
    ['two claiming peers: the better of them', ['', 'me', 40, [peer('pc-b', 2, true), peer('pc-c', 3, true)]], 'pc-c'],
  ];
  for (const [name, [current, me, mySeq, peers], want] of cases) assert.equal(electLeader(current, me, mySeq, peers), want, name);
});

test('a new shop code is 8 characters of its alphabet, never I, O, 0 or 1', () => {
  const every = new Uint8Array(256).map((_, i) => i);
  let at = 0;
  const codes = Array.from({ length: 32 }, () =>
    newShopCode((bytes) => {
      for (let i = 0; i < bytes.length; i++) bytes[i] = every[at++ % 256];
      return bytes;
    }),
  );
  const seen = codes.join('');
  assert.ok(codes.every((c) => /^[A-Z2-9]{8}$/.test(c)));
  assert.doesNotMatch(seen, /[IO01]/);
  assert.equal(new Set(seen).size, 32);
  assert.equal(newShopCode().length, 8);
});

test('a typed shop code is trimmed and upper-cased and must be 8 letters and digits', () => {
  const cases: [string, string | undefined][] = [
    [' ab3dk9mz ', 'AB3DK9MZ'],
    ['AB3DK9M', undefined],
    ['AB3DK9MZQ', undefined],
    ['AB3D-9MZ', undefined],
  ];
  for (const [typed, want] of cases) assert.equal(checkShopCode(typed), want, typed);
});
