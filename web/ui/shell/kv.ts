// kvGet / kvSet / kvRemove for every screen: small values in the device's key-value
// store, big ones in IndexedDB, both behind one shape. A refused write tells
// the user and changes nothing else.
import type { BigKv } from '../../device/big-kv.ts';
import { BIG_KEYS } from '../../device/big-kv.ts';
import type { DeviceKv } from '../../device/device-kv.ts';
import { tr } from './lang.ts';

export const STORAGE_FULL = (): string =>
  tr('المساحة على الجهاز مش كفاية — العملية ما اتحفظتش', 'Device storage is full — not saved');

export class KvService {
  constructor(
    private readonly small: DeviceKv,
    private readonly big: BigKv,
    private readonly refused: (text: string) => void,
  ) {}

  get<T>(key: string, fallback: T): T {
    const value = BIG_KEYS.has(key) ? this.big.get<T>(key) : this.small.get<T>(key);
    return value === undefined ? fallback : value;
  }

  set(key: string, value: unknown): void {
    if (BIG_KEYS.has(key)) {
      this.big.set(key, value).catch(() => this.refused(STORAGE_FULL()));
      return;
    }
    try {
      this.small.set(key, value);
    } catch {
      this.refused(STORAGE_FULL());
    }
  }

  remove(key: string): void {
    // A value that stays behind is read again as it was: nothing is lost to tell.
    if (BIG_KEYS.has(key)) void this.big.remove(key).catch(() => {});
    else this.small.remove(key);
  }
}
