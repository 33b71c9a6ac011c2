// Reads a store that a build may not have (the skills or food buff before the farm exists): null then.
import { useStore, type Subscribable } from '../useStore';

const NOTHING: Subscribable<null> = { getSnapshot: () => null, subscribe: () => () => {} };

export function useOptionalStore<S>(store: Subscribable<S> | null | undefined): S | null {
  return useStore<S | null>(store ?? NOTHING);
}
