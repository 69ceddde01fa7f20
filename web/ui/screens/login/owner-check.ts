// The owner's username (compared without regard to case) and password.
import type { App } from '../../model.ts';
import { verifyPassword } from './password.ts';

export async function ownerCredentialsMatch(app: App, user: string, password: string): Promise<boolean> {
  const s = app.model.settings;
  if (!s.pwHash || String(s.ownerUser ?? '').toLowerCase() !== user.trim().toLowerCase()) return false;
  return verifyPassword(password, String(s.pwHash));
}
