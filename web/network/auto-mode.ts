// The automatic shop network among installed PCs: every 2 s each one tells
// the others through the beacon how many events it holds and whether it
// seals, and the election decides who does. The first two rounds only
// listen, so that a PC switched on after the others does not lead before
// it has heard them.
import type { BeaconPeer } from './election.ts';
import { electLeader } from './election.ts';
import type { Timers } from './link.ts';
import type { NetState } from './net-state.ts';
import { rejectionText } from './net-state.ts';

export const ROUND_MS = 2000;
const LISTENING_ROUNDS = 2;

export interface AutoDeps {
  invoke(name: string, args: Record<string, unknown>): Promise<unknown>;
  timers: Timers;
  state: NetState;
  device: string;
  eventCount(): number;
  // Closes both sides' sockets and stops their reconnecting: back to "solo".
  leave(): void;
  lead(pin: string): void;
  follow(url: string, pin: string): void;
  changed(): void;
}

interface HeardPeer extends BeaconPeer {
  url: string;
}

export class AutoMode {
  private stopTimer?: () => void;
  private rounds = 0;
  private heard: HeardPeer[] = [];
  private running = false;

  constructor(private readonly deps: AutoDeps) {}

  // The other installed PCs' hubs, for the members' list of where to go next.
  get peerUrls(): string[] {
    return this.heard.map((p) => p.url);
  }

  async start(pin: string, tag: string): Promise<void> {
    const { state } = this.deps;
    this.stop();
    this.running = true;
    state.auto = true;
    state.error = '';
    try {
      state.addresses = (await this.deps.invoke('start_captain', { pin })) as string[];
    } catch (e) {
      // Without its hub this PC can neither lead nor be found: it seals alone.
      this.stop();
      state.error = rejectionText(e);
      return this.deps.changed();
    }
    if (this.running) this.round(pin, tag);
  }

  stop(): void {
    this.running = false;
    this.stopTimer?.();
    this.stopTimer = undefined;
    this.rounds = 0;
    this.heard = [];
    this.deps.state.auto = false;
    this.deps.state.leader = '';
  }

  private async round(pin: string, tag: string): Promise<void> {
    this.stopTimer = this.deps.timers.after(ROUND_MS, () => void this.round(pin, tag));
    const { state, device } = this.deps;
    const seq = this.deps.eventCount();
    const heard = await this.listen(tag, seq, state.mode === 'captain');
    if (!this.running) return;
    this.heard = heard;
    this.rounds++;
    if (this.rounds <= LISTENING_ROUNDS && !state.leader) return;
    const leader = electLeader(state.leader, device, seq, heard);
    const wanted = leader === device ? 'captain' : 'member';
    if (leader === state.leader && state.mode === wanted) return;
    state.leader = leader;
    this.deps.leave();
    // Another leader is always one just heard: the election picks no one else.
    if (wanted === 'captain') this.deps.lead(pin);
    else this.deps.follow(heard.find((p) => p.device === leader)!.url, pin);
    this.deps.changed();
  }

  private async listen(tag: string, seq: number, lead: boolean): Promise<HeardPeer[]> {
    try {
      const answer = (await this.deps.invoke('net_beacon', { tag, device: this.deps.device, seq, lead })) as [string, number, string, boolean][];
      return answer.map(([device, peerSeq, url, peerLead]) => ({ device, seq: peerSeq, url, lead: peerLead }));
    } catch {
      return [];
    }
  }
}
