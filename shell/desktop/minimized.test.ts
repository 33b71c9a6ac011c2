import { describe, expect, it, vi } from 'vitest';
import { installMinimizedPage } from './minimized';

// The browser's document as far as visibility goes: shown, with its getters on the prototype.
class PageDocument extends EventTarget {
  get hidden(): boolean {
    return false;
  }
  get visibilityState(): string {
    return 'visible';
  }
}

function page() {
  const frames: FrameRequestCallback[] = [];
  const win = {
    requestAnimationFrame: vi.fn((callback: FrameRequestCallback) => frames.push(callback)),
    cancelAnimationFrame: vi.fn(),
  };
  const doc = new PageDocument();
  const setMinimized = installMinimizedPage({ doc: doc as unknown as Document, win: win as unknown as Window });
  return { doc, win, frames, setMinimized };
}

describe('the minimized page', () => {
  it('reads hidden and holds animation frames until restored, then runs each once', () => {
    const { doc, win, frames, setMinimized } = page();
    const changes = vi.fn();
    doc.addEventListener('visibilitychange', changes);
    setMinimized(true);
    expect([doc.hidden, doc.visibilityState]).toEqual([true, 'hidden']);
    const tick = vi.fn();
    win.requestAnimationFrame(tick);
    const cancelled = vi.fn();
    win.cancelAnimationFrame(win.requestAnimationFrame(cancelled));
    expect(frames).toHaveLength(0);

    setMinimized(true); // the same state again raises nothing
    setMinimized(false);
    expect([doc.hidden, doc.visibilityState]).toEqual([false, 'visible']);
    expect(changes).toHaveBeenCalledTimes(2);
    expect(frames).toHaveLength(1);
    frames[0]?.(0);
    expect(tick).toHaveBeenCalledTimes(1);
    expect(cancelled).not.toHaveBeenCalled();
  });
});
