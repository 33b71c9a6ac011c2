// On a touch phone held upright the game asks to be turned: it is played in landscape.
import { useEffect, useState } from 'preact/hooks';
import { text, t } from '../../common/text';

export const PORTRAIT_TEXTS = {
  rotate: text('กรุณาหมุนอุปกรณ์เป็นแนวนอน', 'Please rotate your device to landscape'),
  landscape: text('Quillowmeade เล่นในแนวนอน', 'Quillowmeade is played in landscape mode.'),
  fullscreen: text('เปิดเต็มจอ', 'Open full screen'),
};

const QUERY = '(orientation: portrait) and (pointer: coarse)';

export function PortraitNotice() {
  const [portrait, setPortrait] = useState(() => typeof matchMedia === 'function' && matchMedia(QUERY).matches);
  useEffect(() => {
    if (typeof matchMedia !== 'function') return;
    const query = matchMedia(QUERY);
    const onChange = () => setPortrait(query.matches);
    query.addEventListener('change', onChange);
    return () => query.removeEventListener('change', onChange);
  }, []);
  if (!portrait) return null;
  const canFullscreen = document.fullscreenEnabled && !document.fullscreenElement;
  return (
    <div class="portrait-notice" role="alert" data-testid="portrait-notice">
      <span class="portrait-phone" aria-hidden="true" />
      <h2>{t(PORTRAIT_TEXTS.rotate)}</h2>
      <p>{t(PORTRAIT_TEXTS.landscape)}</p>
      {canFullscreen && (
        <button class="wood-button primary" onClick={() => void document.documentElement.requestFullscreen().catch(() => undefined)}>
          {t(PORTRAIT_TEXTS.fullscreen)}
        </button>
      )}
    </div>
  );
}
