// A binding wires one concern into the map scene. Each has its own clean-up, run exactly once when the
// scene shuts down (a map change restarts the scene).

export interface Binding {
  /** Per-frame work; `time` is the scene's own clock in milliseconds. */
  update?(time: number, delta: number): void;
  destroy(): void;
}

/** Wraps a clean-up so that calling it twice runs it once. */
export function once(cleanUp: () => void): () => void {
  let done = false;
  return () => {
    if (done) return;
    done = true;
    cleanUp();
  };
}
