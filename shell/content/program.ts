// Content delivery in the running program: on the desktop the content check starts with the boot
// page (the content server is reached through the host), and the game takes the verified resolver
// when it starts, if one is ready; otherwise it plays its built-in files.
import { isDesktop } from '../desktop/bridge';
import { openAssetCache, MemoryCache } from './assetCache';
import { ContentController } from './ContentController';
import { hostFetch } from './hostFetch';
import type { ContentConfig } from './manifest';
import { installResolver } from './resolver';

let controller: ContentController | null = null;

export function contentConfig(): ContentConfig {
  const build = __QUILLOWMEADE_BUILD__;
  return {
    source: 'r2',
    baseUrl: build.contentOrigin,
    channel: build.contentChannel || 'stable',
    platform: 'web',
    trustedKeys: build.contentTrustedKeys,
    clientVersion: build.version,
  };
}

let starting: Promise<ContentController | null> | null = null;

/** Starts the content check once (desktop builds with a content origin only); later calls answer the same controller. */
export function startContentDelivery(): Promise<ContentController | null> {
  return (starting ??= openContentDelivery());
}

async function openContentDelivery(): Promise<ContentController | null> {
  if (!isDesktop() || !__QUILLOWMEADE_BUILD__.contentOrigin) return null;
  const cache = await openAssetCache().catch((error: unknown) => {
    console.warn('[content] the asset cache could not be opened; using memory:', error);
    return new MemoryCache();
  });
  controller = new ContentController({
    deps: {
      config: contentConfig(),
      cache,
      fetch: hostFetch,
      online: () => (typeof navigator === 'undefined' ? true : navigator.onLine),
      estimate: () => navigator.storage?.estimate?.() ?? Promise.resolve(undefined),
    },
  });
  void controller.start();
  return controller;
}

/** At game start: the verified resolver when content is ready, else the built-in files. */
export function takeContentForGame(): void {
  installResolver(controller?.isPlayable ? controller.takeResolver() : null);
}

/** When the game view closes. */
export function releaseContentFromGame(): void {
  controller?.releaseResolver();
  installResolver(null);
}
