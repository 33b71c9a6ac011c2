// The page's lifecycle and the farm's saving: hidden (save at once), unloaded (write what waits), back
// online (save an unsaved farm), and the return from the back-forward cache (a keep-alive sent as the page
// went away may not have arrived, so the loop checks it before the next save: `FarmSync.pageShow`).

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

/** What page lifecycle wiring calls on the farm. */
export interface PageLifecycleTarget {
  pageHidden(): void;
  pageHide(): void;
  backOnline(): void;
}

/** Wires page hide, page unload and the online event to the farm; returns the remover. */
export function installPageLifecycle(farm: PageLifecycleTarget, win: Window = window, doc: Document = document): () => void {
  const onVisibility = () => {
    if (doc.visibilityState === 'hidden') farm.pageHidden();
  };
  const onPageHide = () => farm.pageHide();
  const onOnline = () => farm.backOnline();
  doc.addEventListener('visibilitychange', onVisibility);
  win.addEventListener('pagehide', onPageHide);
  win.addEventListener('online', onOnline);
  return () => {
    doc.removeEventListener('visibilitychange', onVisibility);
    win.removeEventListener('pagehide', onPageHide);
    win.removeEventListener('online', onOnline);
  };
}
