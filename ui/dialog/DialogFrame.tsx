// The common frame of every modal dialog: a dimmed backdrop (a press on it closes), a wood panel with
// leaf corners, an upper-case title, a close button and a scrolling cream body. Narrow screens get a
// sheet rising from the bottom with a grab bar and a full-width close button.
import type { ComponentChildren } from 'preact';
import { text, t } from '../../common/text';

export const CLOSE = text('ปิด', 'Close');

export interface DialogFrameProps {
  title: string;
  /** Without it the dialog cannot be closed (a choice that must be made): no close buttons, the backdrop holds. */
  onClose?: () => void;
  /** Width on medium and wide screens, in rem (default 26). */
  width?: number;
  beside?: ComponentChildren;
  testId?: string;
  children: ComponentChildren;
}

export function DialogFrame({ title, onClose, width = 26, beside, testId, children }: DialogFrameProps) {
  return (
    <div
      class="dialog-backdrop"
      onPointerDown={(e) => {
        if (e.target === e.currentTarget) onClose?.();
      }}
    >
      <section class="dialog-panel" style={{ '--dialog-width': `${width}rem` }} role="dialog" aria-label={title} data-testid={testId}>
        <span class="dialog-leaf left">❦</span>
        <span class="dialog-leaf right">❦</span>
        <div class="dialog-grab" />
        <header class="dialog-head">
          <h2 class="dialog-title">{title.toUpperCase()}</h2>
          {beside}
          {onClose && (
            <button class="dialog-x" aria-label={`${t(CLOSE)} ${title}`} data-testid="dialog-close" onClick={onClose}>
              ✕
            </button>
          )}
        </header>
        <div class="dialog-body">{children}</div>
        {onClose && (
          <button class="wood-button dialog-close-wide" onClick={onClose}>
            {t(CLOSE)}
          </button>
        )}
      </section>
    </div>
  );
}
