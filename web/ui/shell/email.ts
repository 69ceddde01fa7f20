// The owner's e-mail address and its activation code. The address is kept
// lower case, of the shape name, at sign, a domain with a dot; the code goes
// out and is checked by the relay, which answers only yes or no.
import { relaySaysOk } from '../../relay/keyless.ts';

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export const emailLooksRight = (email: string): boolean => EMAIL.test(email);
export const typedEmail = (text: string): string => text.trim().toLowerCase();

// Addresses a code went to in this page's life: the next send is a resend.
const sentTo = new Set<string>();
// One request at a time: a press while the relay thinks sends nothing
// (undefined), rather than a second code.
let asking = false;

async function askOnce(request: { action: string } & Record<string, unknown>): Promise<boolean | undefined> {
  if (asking) return undefined;
  asking = true;
  try {
    return await relaySaysOk(request);
  } finally {
    asking = false;
  }
}

export const codeSentBefore = (email: string): boolean => sentTo.has(email);

export async function sendEmailCode(email: string): Promise<boolean | undefined> {
  const sent = await askOnce({ action: 'mailCode', email });
  if (sent) sentTo.add(email);
  return sent;
}

export const emailCodeRight = (email: string, code: string): Promise<boolean | undefined> => askOnce({ action: 'mailCheck', email, code });
