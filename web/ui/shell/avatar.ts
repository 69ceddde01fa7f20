// A product's face in tiles and lists: its picture when the device has one,
// else an emoji its name suggests, else the name's first letter.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../model.ts';
import { pictureOf } from './pictures.ts';

// Keywords in folded form, rows in order: the first word of the name that
// matches any row picks that row.
const EMOJI: [string[], string][] = [
  [['شاي', 'tea'], '🍵'],
  [['قهوه', 'نسكافيه', 'بن', 'coffee'], '☕'],
  [['سكر', 'sugar'], '🍬'],
  [['ارز', 'rice'], '🍚'],
  [['زيت', 'oil'], '🫒'],
  [['مكرونه', 'pasta'], '🍝'],
  [['لبن', 'حليب', 'زبادي', 'milk'], '🥛'],
  [['جبن', 'جبنه', 'cheese'], '🧀'],
  [['بيض', 'egg'], '🥚'],
  [['عيش', 'خبز', 'فينو', 'bread'], '🥖'],
  [['بسكويت', 'شوكولاته', 'شيكولاته', 'biscuit', 'chocolate'], '🍫'],
  [['مياه', 'ماء', 'water'], '💧'],
  [['كولا', 'كوكاكولا', 'بيبسي', 'سفن', 'cola', 'soda'], '🥤'],
  [['صابون', 'منظف', 'soap'], '🧼'],
  [['مناديل', 'tissue'], '🧻'],
  [['تونه', 'سمك', 'tuna', 'fish'], '🐟'],
  [['فول', 'عدس', 'beans'], '🫘'],
  [['شيبسي', 'chips'], '🍟'],
  [['فراخ', 'دجاج', 'chicken'], '🍗'],
  [['لحم', 'meat'], '🥩'],
  [['عصير', 'juice'], '🧃'],
  [['موبايل', 'تليفون', 'phone'], '📱'],
  [['شاحن', 'charger'], '🔌'],
  [['سماعه', 'headphone'], '🎧'],
  [['تيشيرت', 'قميص', 'shirt'], '👕'],
  [['جزمه', 'حذاء', 'كوتشي', 'shoe'], '👟'],
  [['دواء', 'بنادول', 'علاج', 'medicine'], '💊'],
  [['لعبه', 'toy', 'game'], '🧸'],
  [['كيك', 'تورته', 'cake'], '🍰'],
  [['ساندوتش', 'برجر', 'sandwich', 'burger'], '🍔'],
  [['بيتزا', 'pizza'], '🍕'],
  [['فاكهه', 'تفاح', 'موز', 'برتقال', 'fruit'], '🍎'],
  [['خضار', 'طماطم', 'vegetable'], '🥕'],
];

const KEYWORD = new Map(EMOJI.flatMap(([words, emoji], row) => words.map((w) => [w, { emoji, row }] as const)));
const PREFIXES = ['وال', 'بال', 'ال', 'و'];

// "والزيت" is "زيت"; a prefix goes only when two letters or more are left.
function bare(word: string): string {
  const prefix = PREFIXES.find((p) => word.startsWith(p) && [...word].length - [...p].length >= 2);
  return prefix ? word.slice(prefix.length) : word;
}

// The emoji of a folded name, or nothing.
export function emojiOf(folded: string): string | undefined {
  for (const word of folded.split(/[\s\d.,-]+/)) {
    const found = KEYWORD.get(bare(word));
    if (found) return found.emoji;
  }
  return undefined;
}

const emojiCache = new Map<string, string>();

export function avatarText(app: App, name: string): string {
  let text = emojiCache.get(name);
  if (text === undefined) {
    text = emojiOf(app.fold(name)) ?? [...name][0] ?? '';
    emojiCache.set(name, text);
  }
  return text;
}

export function productAvatar(app: App, product: { sku: string; name: string }): TemplateResult {
  const picture = pictureOf(app, product.sku);
  return picture
    ? html`<span class="avatar pic" aria-hidden="true"><img src=${picture} alt="" /></span>`
    : html`<span class="avatar" aria-hidden="true">${avatarText(app, product.name)}</span>`;
}
