// The local copy of verified content: the browser database `quillowmeade-assets` (objects by SHA-256,
// manifests as received, the active/previous pointer). The pointer and its manifest change together
// in one transaction, so an interrupted update never changes which version is active. Without a
// database (no IndexedDB) the same operations run in memory and nothing survives a restart.
import { AssetError } from './AssetError';

export const CACHE_NAME = 'quillowmeade-assets';
const SCHEMA_VERSION = 1;

export interface StoredManifest {
  readonly manifest: Uint8Array;
  readonly signature: Uint8Array;
}

export interface Pointer {
  readonly active: string | null;
  readonly previous: string | null;
}

export const EMPTY_POINTER: Pointer = { active: null, previous: null };

export interface AssetCache {
  /** Which of these hashes are stored. */
  has(hashes: readonly string[]): Promise<Set<string>>;
  putObject(sha256: string, bytes: Uint8Array, type: string): Promise<void>;
  getObject(sha256: string): Promise<Blob | null>;
  deleteObject(sha256: string): Promise<void>;
  readPointer(): Promise<Pointer>;
  readManifest(version: string): Promise<StoredManifest | null>;
  /** Stores the manifest (when given) and the pointer in one transaction. */
  commit(pointer: Pointer, version?: string, stored?: StoredManifest): Promise<void>;
  /** Deletes every object and manifest not kept. */
  cleanup(keepObjects: ReadonlySet<string>, keepManifests: ReadonlySet<string>): Promise<void>;
  objectCount(): Promise<number>;
  close(): void;
}

type Action =
  | 'open the asset cache'
  | 'read an asset'
  | 'read the asset cache'
  | 'store an asset'
  | 'clean the asset cache'
  | 'read a manifest'
  | 'activate the asset update';

function storageError(action: Action, cause: unknown): AssetError {
  const name = (cause as { name?: string } | null)?.name;
  if (name === 'QuotaExceededError') return new AssetError('quota', `not enough storage to ${action}`);
  return new AssetError('storage', `could not ${action}`);
}

const done = <T>(request: IDBRequest<T>): Promise<T> =>
  new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

const finished = (transaction: IDBTransaction): Promise<void> =>
  new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error ?? new DOMException('aborted', 'AbortError'));
  });

const isPointer = (value: unknown): value is Pointer => {
  const v = value as Pointer | null;
  const ok = (x: unknown) => x === null || typeof x === 'string';
  return typeof v === 'object' && v !== null && ok(v.active) && ok(v.previous);
};

class DatabaseCache implements AssetCache {
  constructor(private readonly db: IDBDatabase) {}

  private async run<T>(action: Action, work: () => Promise<T>): Promise<T> {
    try {
      return await work();
    } catch (error) {
      throw storageError(action, error);
    }
  }

  has(hashes: readonly string[]): Promise<Set<string>> {
    return this.run('read the asset cache', async () => {
      const store = this.db.transaction('objects', 'readonly').objectStore('objects');
      const found = await Promise.all(hashes.map((hash) => done(store.getKey(hash))));
      return new Set(hashes.filter((_, i) => found[i] !== undefined));
    });
  }

  putObject(sha256: string, bytes: Uint8Array, type: string): Promise<void> {
    return this.run('store an asset', async () => {
      const transaction = this.db.transaction('objects', 'readwrite');
      transaction.objectStore('objects').put(new Blob([bytes as Uint8Array<ArrayBuffer>], { type }), sha256);
      await finished(transaction);
    });
  }

  getObject(sha256: string): Promise<Blob | null> {
    return this.run('read an asset', async () => {
      const value: unknown = await done(this.db.transaction('objects', 'readonly').objectStore('objects').get(sha256));
      return value instanceof Blob ? value : null;
    });
  }

  deleteObject(sha256: string): Promise<void> {
    return this.run('clean the asset cache', async () => {
      const transaction = this.db.transaction('objects', 'readwrite');
      transaction.objectStore('objects').delete(sha256);
      await finished(transaction);
    });
  }

  readPointer(): Promise<Pointer> {
    return this.run('read the asset cache', async () => {
      const value: unknown = await done(this.db.transaction('state', 'readonly').objectStore('state').get('pointer'));
      return isPointer(value) ? { active: value.active, previous: value.previous } : EMPTY_POINTER;
    });
  }

  readManifest(version: string): Promise<StoredManifest | null> {
    return this.run('read a manifest', async () => {
      const value = (await done(this.db.transaction('manifests', 'readonly').objectStore('manifests').get(version))) as
        | Partial<StoredManifest>
        | undefined;
      return value?.manifest instanceof Uint8Array && value.signature instanceof Uint8Array
        ? { manifest: value.manifest, signature: value.signature }
        : null;
    });
  }

  commit(pointer: Pointer, version?: string, stored?: StoredManifest): Promise<void> {
    return this.run('activate the asset update', async () => {
      const transaction = this.db.transaction(['manifests', 'state'], 'readwrite');
      if (version !== undefined && stored) transaction.objectStore('manifests').put(stored, version);
      transaction.objectStore('state').put({ active: pointer.active, previous: pointer.previous }, 'pointer');
      await finished(transaction);
    });
  }

  cleanup(keepObjects: ReadonlySet<string>, keepManifests: ReadonlySet<string>): Promise<void> {
    return this.run('clean the asset cache', async () => {
      const transaction = this.db.transaction(['objects', 'manifests'], 'readwrite');
      const objects = transaction.objectStore('objects');
      const manifests = transaction.objectStore('manifests');
      for (const key of await done(objects.getAllKeys())) if (!keepObjects.has(String(key))) objects.delete(key);
      for (const key of await done(manifests.getAllKeys())) if (!keepManifests.has(String(key))) manifests.delete(key);
      await finished(transaction);
    });
  }

  objectCount(): Promise<number> {
    return this.run('read the asset cache', () => done(this.db.transaction('objects', 'readonly').objectStore('objects').count()));
  }

  close(): void {
    this.db.close();
  }
}

export class MemoryCache implements AssetCache {
  private readonly objects = new Map<string, Blob>();
  private readonly manifests = new Map<string, StoredManifest>();
  private pointer: Pointer = EMPTY_POINTER;

  has(hashes: readonly string[]): Promise<Set<string>> {
    return Promise.resolve(new Set(hashes.filter((hash) => this.objects.has(hash))));
  }
  putObject(sha256: string, bytes: Uint8Array, type: string): Promise<void> {
    this.objects.set(sha256, new Blob([bytes as Uint8Array<ArrayBuffer>], { type }));
    return Promise.resolve();
  }
  getObject(sha256: string): Promise<Blob | null> {
    return Promise.resolve(this.objects.get(sha256) ?? null);
  }
  deleteObject(sha256: string): Promise<void> {
    this.objects.delete(sha256);
    return Promise.resolve();
  }
  readPointer(): Promise<Pointer> {
    return Promise.resolve(this.pointer);
  }
  readManifest(version: string): Promise<StoredManifest | null> {
    return Promise.resolve(this.manifests.get(version) ?? null);
  }
  commit(pointer: Pointer, version?: string, stored?: StoredManifest): Promise<void> {
    if (version !== undefined && stored) this.manifests.set(version, stored);
    this.pointer = pointer;
    return Promise.resolve();
  }
  cleanup(keepObjects: ReadonlySet<string>, keepManifests: ReadonlySet<string>): Promise<void> {
    for (const key of [...this.objects.keys()]) if (!keepObjects.has(key)) this.objects.delete(key);
    for (const key of [...this.manifests.keys()]) if (!keepManifests.has(key)) this.manifests.delete(key);
    return Promise.resolve();
  }
  objectCount(): Promise<number> {
    return Promise.resolve(this.objects.size);
  }
  close(): void {}
}

/** Opens (creating on first use) the asset database, or the in-memory store without IndexedDB. */
export function openAssetCache(factory: IDBFactory | undefined = globalThis.indexedDB): Promise<AssetCache> {
  if (!factory) return Promise.resolve(new MemoryCache());
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = factory.open(CACHE_NAME, SCHEMA_VERSION);
    } catch (error) {
      reject(storageError('open the asset cache', error));
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      for (const store of ['objects', 'manifests', 'state']) if (!db.objectStoreNames.contains(store)) db.createObjectStore(store);
    };
    request.onblocked = () => reject(new AssetError('storage', 'the asset cache is in use by an older tab'));
    request.onsuccess = () => resolve(new DatabaseCache(request.result));
    request.onerror = () => reject(storageError('open the asset cache', request.error));
  });
}
