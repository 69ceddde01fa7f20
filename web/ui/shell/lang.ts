// The two languages. Every text the user sees is an Arabic/English pair
// picked here; there is no other translation table.
export type Lang = 'ar' | 'en';

let current: Lang = 'ar';

export function setLang(lang: Lang): void {
  current = lang;
}

export function lang(): Lang {
  return current;
}

export function tr(arabic: string, english: string): string {
  return current === 'ar' ? arabic : english;
}

// "{name}" places in a picked text; an unknown name stays as it is.
export function fill(text: string, values: Record<string, string | number>): string {
  return text.replace(/\{(\w+)\}/g, (place, name: string) => (name in values ? String(values[name]) : place));
}
