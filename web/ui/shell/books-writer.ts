// The accountant reads the books and never changes them: every back-office
// write asks here first, so a hidden button is not the only guard.
import type { App } from '../model.ts';
import { tr } from './lang.ts';

export function mayWriteBooks(app: App): boolean {
  if (app.model.role !== 'accountant') return true;
  app.refuse(tr('حساب المحاسب للقراية بس', "The accountant's account is read only"));
  return false;
}

export const readsOnly = (app: App): boolean => app.model.role === 'accountant';
