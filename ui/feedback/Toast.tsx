// The one visible toast, centred under the HUD; it goes 2.2 s after it appeared unless replaced.
import { useEffect } from 'preact/hooks';
import { useServices } from '../context';
import { say } from '../message';
import { useStore } from '../useStore';

export const TOAST_MS = 2200;
export const BANNER_MS = 2800;

export function Toast() {
  const { ui, sound } = useServices();
  const { toast } = useStore(ui);
  useEffect(() => {
    if (!toast) return;
    sound.play('toast');
    const timer = setTimeout(() => ui.dismissToast(toast.id), TOAST_MS);
    return () => clearTimeout(timer);
  }, [toast?.id]);
  if (!toast) return null;
  return (
    <div class="toast" role="status" data-testid="toast" key={toast.id}>
      {say(toast.message)}
    </div>
  );
}

export function PlaceBanner() {
  const { ui } = useServices();
  const { placeBanner } = useStore(ui);
  useEffect(() => {
    if (!placeBanner) return;
    const timer = setTimeout(() => ui.dismissPlace(placeBanner.id), BANNER_MS);
    return () => clearTimeout(timer);
  }, [placeBanner?.id]);
  if (!placeBanner) return null;
  return (
    <div class="place-banner" data-testid="place-banner" key={placeBanner.id}>
      <span class="leaf">❦</span>
      {say(placeBanner.message)}
      <span class="leaf flip">❦</span>
    </div>
  );
}
