// Whether the game runs on a touch device (a coarse pointer that cannot hover), watched for changes.
import { useEffect, useState } from 'preact/hooks';

const QUERY = '(hover: none) and (pointer: coarse)';

export function isTouchDevice(win: Pick<Window, 'matchMedia'> | undefined = typeof window === 'undefined' ? undefined : window): boolean {
  try {
    return !!win?.matchMedia?.(QUERY).matches;
  } catch {
    return false;
  }
}

export function useTouchDevice(): boolean {
  const [touch, setTouch] = useState(isTouchDevice);
  useEffect(() => {
    const list = window.matchMedia?.(QUERY);
    if (!list) return;
    const changed = () => setTouch(list.matches);
    list.addEventListener('change', changed);
    return () => list.removeEventListener('change', changed);
  }, []);
  return touch;
}
