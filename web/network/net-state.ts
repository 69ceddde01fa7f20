// This device's place in the shop network as the screens read it: alone,
// sealing for the others, or sending to them; whether the automatic network
// runs and whom it chose; the hub's addresses and the last failure.
export type NetMode = 'solo' | 'captain' | 'member';

export interface NetState {
  mode: NetMode;
  auto: boolean;
  // The elected captain's device id; empty before the first decision.
  leader: string;
  // This PC's hub, as start_captain reported it.
  addresses: string[];
  error: string;
}

export const netState: NetState = { mode: 'solo', auto: false, leader: '', addresses: [], error: '' };

// A host rejection is one plain text.
export const rejectionText = (e: unknown): string => String(e instanceof Error ? e.message : e);
