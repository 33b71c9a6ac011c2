// Every file the game framework's loader queues has its URL passed through the asset URL resolution,
// so verified downloads (or tagged built-in files) are what the game loads.
import { resolveAssetUrl } from './resolver';

interface QueuedFile {
  url?: unknown;
}

interface LoaderPrototype {
  addFile(this: unknown, file: QueuedFile | QueuedFile[]): unknown;
}

const HOOKED = Symbol.for('quillowmeade.assetUrlHook');

/** Installs the hook once on the loader's prototype (a second call does nothing). */
export function hookAssetUrls(loader: LoaderPrototype, resolve: (path: string) => string = resolveAssetUrl): void {
  const marked = loader as LoaderPrototype & { [HOOKED]?: true };
  if (marked[HOOKED]) return;
  const addFile = loader.addFile;
  loader.addFile = function (this: unknown, file: QueuedFile | QueuedFile[]) {
    for (const item of Array.isArray(file) ? file : [file]) {
      if (typeof item.url === 'string') item.url = resolve(item.url);
    }
    return addFile.call(this, file);
  };
  marked[HOOKED] = true;
}
