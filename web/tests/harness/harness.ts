// The store's pieces exposed to browser tests on a page of the same origin
// as the product, so tests drive the real worker, OPFS and IndexedDB.
import { startEmbeddedCore } from '../../core/embedded.ts';
import { checkContinuity, compareHistories } from '../../store/continuity.ts';
import { localKv, memoryKv } from '../../device/device-kv.ts';
import { SCHEMA_SQL } from '../../store/sqlite-schema.ts';
import { deviceId } from '../../device/device-id.ts';
import { IndexedDbStore, MAIN_DATABASE, MIRROR_DATABASE, openIndexedDb } from '../../store/indexeddb-store.ts';
import { MemoryStore } from '../../store/memory-store.ts';
import { Mirror } from '../../ledger/mirror.ts';
import { openEventStore } from '../../store/open-store.ts';
import { peekDatabase } from '../../store/peek-client.ts';
import { requestPersistence } from '../../device/persistence.ts';
import { startLedger } from '../../ledger/start-up.ts';
import { SqliteWorkerClient } from '../../store/worker-client.ts';
import { workerTransport } from '../../store/worker-transport.ts';
import { writeCommand } from '../../ledger/write-gate.ts';

const workerUrl = new URL('/store-worker.js', location.href);

Object.assign(window, {
  qv: {
    workerUrl,
    startEmbeddedCore,
    checkContinuity,
    compareHistories,
    localKv,
    memoryKv,
    SCHEMA_SQL,
    deviceId,
    IndexedDbStore,
    MAIN_DATABASE,
    MIRROR_DATABASE,
    openIndexedDb,
    MemoryStore,
    Mirror,
    openEventStore,
    peekDatabase,
    requestPersistence,
    startLedger,
    SqliteWorkerClient,
    workerTransport,
    writeCommand,
  },
});
document.body.dataset.ready = 'yes';
