// Work queued on a store runs one at a time, in order, and a failure stays
// with its own task.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { SerialQueue } from '../../store/serial-queue.ts';

test('tasks run one after another in the order asked, past failures', async () => {
  const queue = new SerialQueue();
  const seen: string[] = [];
  let running = 0;
  const task = (name: string, fail = false) => async () => {
    assert.equal(running++, 0, 'two tasks ran at once');
    await new Promise((r) => setTimeout(r, 5));
    seen.push(name);
    running--;
    if (fail) throw new Error(name);
    return name;
  };
  const results = [queue.run(task('a')), queue.run(task('b', true)), queue.run(task('c'))];
  const settled = await Promise.allSettled(results);
  assert.deepEqual(seen, ['a', 'b', 'c']);
  assert.deepEqual(settled.map((s) => s.status), ['fulfilled', 'rejected', 'fulfilled']);
  assert.equal((settled[2] as PromiseFulfilledResult<string>).value, 'c');
});

test('idle waits for everything queued so far', async () => {
  const queue = new SerialQueue();
  let done = false;
  void queue.run(() => new Promise((r) => setTimeout(r, 10))).then(() => (done = true));
  void queue.run(() => Promise.reject(new Error('x'))).catch(() => undefined);
  await queue.idle();
  assert.ok(done);
});
