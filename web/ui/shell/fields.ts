// What is typed in a field of the page, read when an action runs: a redraw
// keeps fields as they are, so the page needs no copy of them.
export const field = (id: string): string => (document.getElementById(id) as HTMLInputElement | null)?.value ?? '';
