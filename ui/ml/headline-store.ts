// The headline memory's persistence: the browser database "orvane_vector_store" (object store "embeddings"
// keyed by id, index "by_ingestedAt"). Used inside the ML worker, which keeps the search index in memory.
import { createDatabaseHandle, requestToPromise, transactionDone } from '../runtime/idb';
import type { HeadlinePersistence } from './ml-worker-core';
import type { HeadlineRecord } from './vector-index';

export const VECTOR_DB = 'orvane_vector_store';
const STORE = 'embeddings';

export function createHeadlineStore(): HeadlinePersistence {
  const db = createDatabaseHandle(VECTOR_DB, 1, (database) => {
    if (!database.objectStoreNames.contains(STORE)) {
      database.createObjectStore(STORE, { keyPath: 'id' }).createIndex('by_ingestedAt', 'ingestedAt');
    }
  }, `Could not open ${VECTOR_DB}`);

  async function write(fn: (store: IDBObjectStore) => void): Promise<void> {
    const tx = (await db.get()).transaction(STORE, 'readwrite');
    fn(tx.objectStore(STORE));
    await transactionDone(tx);
  }

  return {
    async loadAll() {
      const tx = (await db.get()).transaction(STORE, 'readonly');
      return (await requestToPromise(tx.objectStore(STORE).getAll())) as HeadlineRecord[];
    },
    put: (records) => write((store) => { for (const r of records) store.put(r); }),
    delete: (ids) => write((store) => { for (const id of ids) store.delete(id); }),
    clear: () => write((store) => { store.clear(); }),
  };
}
