// Reads a store snapshot in a component; re-renders when the store notifies.
import { useSyncExternalStore } from 'preact/compat';

export interface Subscribable<S> {
  getSnapshot(): S;
  subscribe(listener: () => void): () => void;
}

export function useStore<S>(store: Subscribable<S>): S {
  return useSyncExternalStore(store.subscribe, store.getSnapshot);
}
