// The page's return from the back-forward cache: a keep-alive sent as the page went away may not have
// arrived, so the loop checks it before the next save (see `FarmSync.pageShow`).

export interface ReturningPage {
  pageShow(): Promise<void>;
}

/** Wires `pageshow` of a page restored from the cache to the current online loop; returns the remover. */
export function installCacheReturn(loop: () => ReturningPage | null, win: Pick<Window, 'addEventListener' | 'removeEventListener'> = window): () => void {
  const onPageShow = (event: Event) => {
    if ((event as PageTransitionEvent).persisted) void loop()?.pageShow();
  };
  win.addEventListener('pageshow', onPageShow);
  return () => win.removeEventListener('pageshow', onPageShow);
}
