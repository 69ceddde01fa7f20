// Which installed device of the shop seals: the one holding the most events
// (ties to the device id that sorts first), and once chosen it stays as long
// as the beacon still hears it. Two that both claim the lead settle it the
// same way, so the shop is never left with two captains for long.
export interface BeaconPeer {
  device: string;
  seq: number;
  lead: boolean;
}

interface Candidate {
  device: string;
  seq: number;
}

function best(candidates: readonly Candidate[]): string {
  return candidates.reduce((a, b) => (b.seq > a.seq || (b.seq === a.seq && b.device < a.device) ? b : a)).device;
}

export function electLeader(current: string, me: string, mySeq: number, peers: readonly BeaconPeer[]): string {
  const self = { device: me, seq: mySeq };
  const leading = peers.filter((p) => p.lead);
  if (current === me && leading.length > 0) return best([self, ...leading]);
  if (current && (current === me || peers.some((p) => p.device === current))) return current;
  if (leading.length > 0) return best(leading);
  return best([self, ...peers]);
}
