// Small promise wrappers over the browser database (IndexedDB), shared by the persistent cache and the
// dashboard database. Each database keeps one open handle, dropped when the browser closes it or an
// operation on it fails.
//
// Exports: createDatabaseHandle(name, version, upgrade, openError), requestToPromise(request),
//          transactionDone(tx), isQuotaError(error), isInvalidStateError(error)

export interface DatabaseHandle {
  get(): Promise<IDBDatabase>;
  /** Forgets the handle (closing it); the next get() opens afresh. */
  drop(): void;
}

export function createDatabaseHandle(
  name: string, version: number, upgrade: (db: IDBDatabase) => void, openError: string,
): DatabaseHandle {
  let pending: Promise<IDBDatabase> | null = null;
  const handle: DatabaseHandle = {
    get() {
      if (pending) return pending;
      const factory = typeof indexedDB === 'undefined' ? undefined : indexedDB;
      if (!factory) return Promise.reject(new Error('IndexedDB unavailable'));
      pending = new Promise<IDBDatabase>((resolve, reject) => {
        let request: IDBOpenDBRequest;
        try {
          request = factory.open(name, version);
        } catch (error) {
          reject(error);
          return;
        }
        request.onupgradeneeded = () => upgrade(request.result);
        request.onsuccess = () => {
          const db = request.result;
          db.onclose = () => { pending = null; };
          db.onversionchange = () => { db.close(); pending = null; };
          resolve(db);
        };
        request.onerror = () => reject(request.error ?? new Error(openError));
        request.onblocked = () => reject(new Error(openError));
      });
      pending.catch(() => { pending = null; });
      return pending;
    },
    drop() {
      const current = pending;
      pending = null;
      current?.then((db) => db.close(), () => undefined);
    },
  };
  return handle;
}

export function requestToPromise<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('IndexedDB request failed'));
  });
}

export function transactionDone(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error ?? new Error('IndexedDB transaction failed'));
    tx.onabort = () => reject(tx.error ?? new Error('IndexedDB transaction aborted'));
  });
}

/** A DOM exception named "QuotaExceededError" or with code 22. */
export function isQuotaError(error: unknown): boolean {
  if (typeof error !== 'object' || error === null) return false;
  const e = error as { name?: unknown; code?: unknown };
  return e.name === 'QuotaExceededError' || e.code === 22;
}

export function isInvalidStateError(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'InvalidStateError';
}
