// What the kitchen offers: the dishes, their recipes and paid add-ons, and a
// ticket's amount as the kitchen shows it on the pay button.
import type { Lang } from '../../shell/lang.ts';

export interface AddOn {
  id: string;
  name: string;
  price: number;
}

export interface RecipePart {
  sku: string;
  qty: number;
}

export interface Dish {
  sku: string;
  name: string;
  price: number;
  category?: unknown;
  recipe?: RecipePart[];
  mods?: AddOn[];
  [field: string]: unknown;
}

// The category that puts a plain product on the menu, in the screen's language.
export const MENU_CATEGORY: Record<Lang, string> = { ar: 'منيو', en: 'menu' };

export const addOnsOf = (dish: Dish | undefined): AddOn[] => (Array.isArray(dish?.mods) ? dish.mods : []);
export const recipeOf = (dish: Dish | undefined): RecipePart[] => (Array.isArray(dish?.recipe) ? dish.recipe : []);

export function isMenuItem(dish: Dish, lang: Lang): boolean {
  if (recipeOf(dish).length > 0 || addOnsOf(dish).length > 0) return true;
  return typeof dish.category === 'string' && dish.category.trim().toLowerCase() === MENU_CATEGORY[lang];
}

export const menuItems = <D extends Dish>(products: readonly D[], lang: Lang): D[] => products.filter((p) => isMenuItem(p, lang));

export interface OrderLine {
  sku: string;
  qty: number;
  mods?: string[];
  note?: string;
}

// Price and add-on prices times the quantity, line by line; the engine's
// preview makes the figure that is paid.
export function ticketAmount(lines: readonly OrderLine[], dishOf: (sku: string) => Dish | undefined): number {
  let sum = 0;
  for (const line of lines) {
    const dish = dishOf(line.sku);
    const addOns = addOnsOf(dish);
    const unit = (dish?.price ?? 0) + (line.mods ?? []).reduce((s, id) => s + (addOns.find((m) => m.id === id)?.price ?? 0), 0);
    sum += Math.round((unit * line.qty) / 1000);
  }
  return sum;
}
