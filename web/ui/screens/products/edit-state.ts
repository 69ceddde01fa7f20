// The form's own state between draws: the product being edited, the packs
// kept so far, and a counter that empties the fields when it moves.
import type { App } from '../../model.ts';
import type { Pack } from '../sell/lines.ts';

export interface EditState {
  sku?: string;
  packs: Pack[];
  generation: number;
}

export function editState(app: App): EditState {
  const local = app.model.local;
  local.productForm ??= { packs: [], generation: 0 } satisfies EditState;
  return local.productForm as EditState;
}

// Fresh, empty fields at the next draw.
export function resetForm(app: App): void {
  const state = editState(app);
  state.sku = undefined;
  state.packs = [];
  state.generation++;
}
