import { describe, expect, it } from 'vitest';
import { hookAssetUrls } from './loaderHook';

describe('the loader hook', () => {
  it('passes every queued string URL through the resolution, once', () => {
    const queued: unknown[] = [];
    class Loader {
      addFile(file: { url?: unknown } | { url?: unknown }[]) {
        queued.push(...(Array.isArray(file) ? file : [file]).map((f) => f.url));
      }
    }
    const resolve = (path: string) => (path === '/assets/farm.png' ? 'blob:farm' : `${path}?v=1`);
    hookAssetUrls(Loader.prototype, resolve);
    hookAssetUrls(Loader.prototype, resolve);
    new Loader().addFile([{ url: '/assets/farm.png' }, { url: '/assets/map.json' }, { url: { json: 'x' } }]);
    expect(queued).toEqual(['blob:farm', '/assets/map.json?v=1', { json: 'x' }]);
  });
});
