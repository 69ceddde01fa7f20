// Where the owner reaches the maker: defaults until the update feed offers
// well-formed ones.
import { emailLooksRight } from './email.ts';

export const SUPPORT_CONTACTS = { phone: '201000000000', email: 'support@qorvana.app' };

const PHONE = /^\d{8,15}$/;

export function takeContacts(feed: { supportPhone?: unknown; supportEmail?: unknown }): void {
  if (typeof feed.supportPhone === 'string' && PHONE.test(feed.supportPhone)) SUPPORT_CONTACTS.phone = feed.supportPhone;
  if (typeof feed.supportEmail === 'string' && emailLooksRight(feed.supportEmail)) SUPPORT_CONTACTS.email = feed.supportEmail;
}
