// The automatic network's rounds: start_captain once, the beacon every 2 s,
// the first decision in the third round, and a switch of sides only when
// the election changes its mind.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { AutoMode, ROUND_MS } from '../../network/auto-mode.ts';
import type { NetState } from '../../network/net-state.ts';
import { ManualTimers } from './network-fixtures.ts';

const ME = 'pc-m';
const PIN = 'AB3DK9MZ';
const TAG = '0123456789abcdef';

type Heard = [string, number, string, boolean][];

class FakeHost {
  asked: [string, Record<string, unknown>][] = [];
  heard: Heard = [];
  refuse: Record<string, string> = {};

  invoke(name: string, args: Record<string, unknown>): Promise<unknown> {
    this.asked.push([name, args]);
    if (this.refuse[name]) return Promise.reject(this.refuse[name]);
    return Promise.resolve(name === 'start_captain' ? ['http://192.168.1.9:4790'] : this.heard);
  }

  beacons(): Record<string, unknown>[] {
    return this.asked.filter(([name]) => name === 'net_beacon').map(([, args]) => args);
  }
}

function automatic(seq = 5) {
  const host = new FakeHost();
  const timers = new ManualTimers();
  const state: NetState = { mode: 'solo', auto: false, leader: '', addresses: [], error: '' };
  const sides: string[] = [];
  const auto = new AutoMode({
    invoke: (name, args) => host.invoke(name, args),
    timers,
    state,
    device: ME,
    eventCount: () => seq,
    leave: () => {
      state.mode = 'solo';
      sides.push('leave');
    },
    lead: (pin) => {
      state.mode = 'captain';
      sides.push(`lead ${pin}`);
    },
    follow: (url, pin) => {
      state.mode = 'member';
      sides.push(`follow ${url} ${pin}`);
    },
    changed: () => {},
  });
  // Lets the awaited host answers land before the test looks.
  const settle = () => new Promise((resolve) => setImmediate(resolve));
  const round = async () => {
    timers.advance(ROUND_MS);
    await settle();
  };
  return { host, timers, state, sides, auto, settle, round };
}

test('a PC alone listens two rounds, leads in the third and then tells the beacon it leads', async () => {
  const { host, state, sides, auto, settle, round } = automatic();
  await auto.start(PIN, TAG);
  await settle();
  assert.deepEqual(host.asked[0], ['start_captain', { pin: PIN }]);
  assert.deepEqual(state.addresses, ['http://192.168.1.9:4790']);
  assert.equal(state.auto, true);
  await round();
  assert.deepEqual(sides, [], 'nothing is decided in the first two rounds');
  await round();
  assert.deepEqual(sides, ['leave', `lead ${PIN}`]);
  assert.equal(state.leader, ME);
  await round();
  await round();
  assert.deepEqual(sides, ['leave', `lead ${PIN}`], 'a settled leader is not chosen again');
  assert.deepEqual(
    host.beacons().map((b) => b.lead),
    [false, false, false, true, true],
  );
  assert.deepEqual(host.beacons()[0], { tag: TAG, device: ME, seq: 5, lead: false });
  assert.equal(host.asked.filter(([name]) => name === 'start_captain').length, 1);
});

test('a PC follows a peer with more events, and leads when that peer goes quiet', async () => {
  const { host, state, sides, auto, settle, round } = automatic(5);
  host.heard = [['pc-a', 9, 'http://192.168.1.7:4790', false]];
  await auto.start(PIN, TAG);
  await settle();
  await round();
  await round();
  assert.deepEqual(sides, ['leave', `follow http://192.168.1.7:4790 ${PIN}`]);
  assert.equal(state.leader, 'pc-a');
  assert.deepEqual(auto.peerUrls, ['http://192.168.1.7:4790']);
  await round();
  assert.equal(sides.length, 2, 'a leader still seen stays');
  host.heard = [];
  await round();
  assert.deepEqual(sides.slice(2), ['leave', `lead ${PIN}`]);
  assert.equal(state.leader, ME);
});

test('of two PCs that both lead, the one with fewer events steps down', async () => {
  const { host, sides, auto, settle, round } = automatic(5);
  await auto.start(PIN, TAG);
  await settle();
  await round();
  await round();
  host.heard = [['pc-b', 12, 'http://192.168.1.8:4790', true]];
  await round();
  assert.deepEqual(sides.slice(2), ['leave', `follow http://192.168.1.8:4790 ${PIN}`]);
});

test('a beacon that fails counts as hearing nobody; a hub that does not start stops the network', async () => {
  const quiet = automatic();
  quiet.host.refuse.net_beacon = 'no socket';
  await quiet.auto.start(PIN, TAG);
  await quiet.settle();
  await quiet.round();
  await quiet.round();
  assert.deepEqual(quiet.sides, ['leave', `lead ${PIN}`]);

  const busy = automatic();
  busy.host.refuse.start_captain = 'address in use';
  await busy.auto.start(PIN, TAG);
  await busy.round();
  assert.equal(busy.state.error, 'address in use');
  assert.equal(busy.state.auto, false);
  assert.deepEqual(busy.host.beacons(), []);
});

test('after a stop no round runs and nothing is decided', async () => {
  const { host, state, sides, auto, settle, round } = automatic();
  await auto.start(PIN, TAG);
  await settle();
  auto.stop();
  await round();
  await round();
  await round();
  assert.equal(host.beacons().length, 1);
  assert.deepEqual(sides, []);
  assert.equal(state.auto, false);
  assert.equal(state.leader, '');
});
