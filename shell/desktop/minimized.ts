// A minimized window still runs its page in WebKitGTK: the page is told it is hidden instead. While the
// host reports the window minimized, the document reads hidden, animation frames wait in a queue (so the
// game loop stops) and each change raises a visibility change; on restore the held frames run once.

interface PageParts {
  doc: Pick<Document, 'hidden' | 'visibilityState' | 'dispatchEvent'>;
  win: Pick<Window, 'requestAnimationFrame' | 'cancelAnimationFrame'>;
}

/** Installs the minimized state over the page; answers the setter the host's event drives. */
export function installMinimizedPage({ doc, win }: PageParts): (minimized: boolean) => void {
  let minimized = false;
  let nextHeld = -1; // held frames get negative ids so they never meet the browser's own
  const held = new Map<number, FrameRequestCallback>();
  const realRequest = win.requestAnimationFrame.bind(win);
  const realCancel = win.cancelAnimationFrame.bind(win);
  const hiddenOf = inheritedGetter(doc, 'hidden');
  const stateOf = inheritedGetter(doc, 'visibilityState');

  Object.defineProperty(doc, 'hidden', { configurable: true, get: () => minimized || Boolean(hiddenOf?.call(doc)) });
  Object.defineProperty(doc, 'visibilityState', {
    configurable: true,
    get: () => (minimized ? 'hidden' : ((stateOf?.call(doc) as DocumentVisibilityState | undefined) ?? 'visible')),
  });
  win.requestAnimationFrame = (callback) => {
    if (!minimized) return realRequest(callback);
    const id = nextHeld--;
    held.set(id, callback);
    return id;
  };
  win.cancelAnimationFrame = (id) => {
    if (!held.delete(id)) realCancel(id);
  };

  return (next) => {
    if (next === minimized) return;
    minimized = next;
    doc.dispatchEvent(new Event('visibilitychange'));
    if (minimized) return;
    const waiting = [...held.values()];
    held.clear();
    for (const callback of waiting) realRequest(callback);
  };
}

/** The browser's own getter, found on the document's prototypes. */
function inheritedGetter(target: object, name: string): (() => unknown) | undefined {
  for (let proto = Object.getPrototypeOf(target) as object | null; proto; proto = Object.getPrototypeOf(proto) as object | null) {
    const getter = Object.getOwnPropertyDescriptor(proto, name)?.get;
    if (getter) return getter;
  }
  return undefined;
}
