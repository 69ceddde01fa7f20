// A product's face: the emoji its name suggests, and a picture's size on the device.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import { emojiOf } from '../../ui/shell/avatar.ts';
import { fitted } from '../../ui/shell/pictures.ts';

test('the emoji comes from the first word of the name that is a keyword, prefixes aside', async () => {
  const core = await startEmbeddedCore();
  const fold = (text: string) => {
    const answer = core.call('foldText', { text });
    assert.ok(answer.ok);
    return answer.value as string;
  };
  const cases: [string, string | undefined][] = [
    ['زيت زيتون', '🫒'],
    ['علبة بيبسي', '🥤'],
    ['شاي العروسة 250 جم', '🍵'],
    ['قهوة تركي', '☕'],
    ['بالزيت', '🫒'],
    ['والشاي', '🍵'],
    // Two letters left are enough: "و" and "بن".
    ['وبن', '☕'],
    ['Orange JUICE 1L', '🧃'],
    ['مياه-معدنية', '💧'],
    ['مفك صواميل', undefined],
  ];
  for (const [name, emoji] of cases) assert.equal(emojiOf(fold(name)), emoji, name);
});

test('a picture is shrunk to 200 pixels on its longer side, never enlarged, never to nothing', () => {
  assert.deepEqual(fitted(600, 300), { width: 200, height: 100 });
  assert.deepEqual(fitted(300, 900), { width: 67, height: 200 });
  assert.deepEqual(fitted(100, 50), { width: 100, height: 50 });
  assert.deepEqual(fitted(4000, 1), { width: 200, height: 1 });
});
