// The page's socket to the hub: it opens again after a pause while wanted,
// walks the captain's addresses, and never lets an old socket speak for the
// new one. Also the addresses and codes a device joins with.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { checkJoin, hubJoin, joinLink } from '../../network/net-settings.ts';
import type { Socket } from '../../network/ws-link.ts';
import { memberSocketUrl, WsLink } from '../../network/ws-link.ts';
import { ManualTimers } from './network-fixtures.ts';

class FakeSocket implements Socket {
  readyState = 0;
  onopen: (() => void) | null = null;
  onclose: (() => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  sent: string[] = [];
  constructor(readonly url: string) {}
  send(text: string): void {
    this.sent.push(text);
  }
  close(): void {
    this.readyState = 3;
  }
  accept(): void {
    this.readyState = 1;
    this.onopen?.();
  }
  drop(): void {
    this.readyState = 3;
    this.onclose?.();
  }
}

function linkOver(addresses: string[]) {
  const timers = new ManualTimers();
  const sockets: FakeSocket[] = [];
  const heard: string[] = [];
  const link = new WsLink({
    addresses: () => addresses,
    retryMs: 2000,
    timers,
    openSocket: (url) => {
      const s = new FakeSocket(url);
      sockets.push(s);
      return s;
    },
  });
  link.start({ opened: () => heard.push('opened'), closed: () => heard.push('closed'), receive: (t) => heard.push(`got ${t}`) });
  return { link, timers, sockets, heard };
}

test('a dropped socket is opened again after the pause, trying the next address until one answers', () => {
  const { link, timers, sockets, heard } = linkOver(['ws://a', 'ws://b']);
  assert.equal(link.send('early'), false);
  sockets[0].drop();
  timers.advance(1999);
  assert.equal(sockets.length, 1);
  timers.advance(1);
  assert.deepEqual(sockets.map((s) => s.url), ['ws://a', 'ws://b']);
  sockets[1].accept();
  assert.equal(link.send('hello'), true);
  assert.deepEqual(sockets[1].sent, ['hello']);
  sockets[1].onmessage?.({ data: 'events' });
  // After an open the first address comes first again.
  sockets[1].drop();
  timers.advance(2000);
  assert.equal(sockets[2].url, 'ws://a');
  assert.deepEqual(heard, ['closed', 'opened', 'got events', 'closed']);
});

test('closing the socket reconnects while stopping does not, and an old socket is never heard again', () => {
  const { link, timers, sockets, heard } = linkOver(['ws://a']);
  sockets[0].accept();
  link.close();
  sockets[0].drop();
  timers.advance(2000);
  sockets[1].accept();
  // The first socket's late words go nowhere.
  sockets[0].onmessage?.({ data: 'stale' });
  sockets[0].onclose?.();
  assert.equal(link.open, true);
  link.stop();
  sockets[1].drop();
  timers.advance(10_000);
  assert.equal(sockets.length, 2);
  assert.equal(link.open, false);
  assert.deepEqual(heard, ['opened', 'closed', 'opened', 'closed']);
});

test('a member reaches the hub at its socket address with the code encoded', () => {
  assert.equal(memberSocketUrl('http://192.168.1.5:4790/', 'AB12CD34'), 'ws://192.168.1.5:4790/ws?role=member&pin=AB12CD34');
  assert.equal(memberSocketUrl('https://shop.example', 'a b&c'), 'wss://shop.example/ws?role=member&pin=a%20b%26c');
  assert.equal(joinLink('http://192.168.1.5:4790', 'AB12CD34'), 'http://192.168.1.5:4790/?pin=AB12CD34');
});

test('an address and a code are taken as the captain shows them, or refused', () => {
  const cases: [string, string, string | undefined][] = [
    [' http://192.168.1.5:4790/ ', ' ab12cd34 ', 'http://192.168.1.5:4790 AB12CD34'],
    ['https://shop-pc.local', 'ABCDEF', 'https://shop-pc.local ABCDEF'],
    ['192.168.1.5:4790', 'AB12CD34', undefined],
    ['ftp://192.168.1.5', 'AB12CD34', undefined],
    ['http://192.168.1.5:4790/ws', 'AB12CD34', undefined],
    ['http://192.168.1.5:4790', 'AB12C', undefined],
    ['http://192.168.1.5:4790', 'AB12CD3!', undefined],
  ];
  for (const [address, code, want] of cases) {
    const join = checkJoin(address, code);
    assert.equal(join.ok ? `${join.url} ${join.pin}` : undefined, want, `${address} ${code}`);
  }
});

test('a page a hub served joins it with the code of the link, else the one kept from before', () => {
  const page = (search: string, protocol = 'http:', port = '4790') => ({ protocol, port, origin: `${protocol}//10.0.0.7:${port}`, search });
  const saved = { mode: 'member' as const, pin: 'KEPT2345', url: 'http://10.0.0.7:4790' };
  assert.deepEqual(hubJoin(page('?pin=ab12cd34'), false, saved), { url: 'http://10.0.0.7:4790', pin: 'AB12CD34', fromLink: true });
  assert.deepEqual(hubJoin(page('?pin='), false, saved), { url: 'http://10.0.0.7:4790', pin: 'KEPT2345', fromLink: false });
  assert.deepEqual(hubJoin(page(''), false, undefined), { url: 'http://10.0.0.7:4790', pin: '', fromLink: false });
  for (const notHub of [hubJoin(page('?pin=AB12CD34', 'http:', '4781'), false, saved), hubJoin(page('?pin=AB12CD34', 'https:'), false, saved), hubJoin(page('?pin=AB12CD34'), true, saved)])
    assert.equal(notHub, undefined);
});
