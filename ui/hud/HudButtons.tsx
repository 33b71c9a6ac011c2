// The HUD's button row on pointer devices; on touch devices one Menu button opening a 3-column grid of the
// same entries (a press outside closes it, choosing an entry closes it and acts).
import { useEffect, useRef, useState } from 'preact/hooks';
import { t } from '../../common/text';
import { useServices } from '../context';
import { useTouchDevice } from './device';
import { useOptionalStore } from '../stations/optionalStore';
import { HUD_ACTIONS, MENU_TEXT, menuActions, rowActions, runHudAction, type HudContext } from './hudActions';
import './hud.css';

export function HudButtons() {
  const { ui, skills } = useServices();
  const touch = useTouchDevice();
  const skillState = useOptionalStore(skills);
  const context: HudContext = { ui, canDecorate: false, skillsPending: (skillState?.pending ?? null) !== null };
  if (!touch) {
    return (
      <div class="hud-buttons" data-testid="hud-row">
        {rowActions(context).map((a) => (
          <button key={a.name} class={`wood-button ${a.attention?.(context) ? 'hud-dot' : ''}`} data-testid={`hud-${a.name}`} onClick={() => runHudAction(a, context)}>
            {t(a.label)}
          </button>
        ))}
      </div>
    );
  }
  return <TouchMenu context={context} />;
}

function TouchMenu({ context }: { context: HudContext }) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return;
    const outside = (e: PointerEvent) => {
      if (box.current && !box.current.contains(e.target as Node)) setOpen(false);
    };
    document.addEventListener('pointerdown', outside, true);
    return () => document.removeEventListener('pointerdown', outside, true);
  }, [open]);
  return (
    <div class="hud-menu" ref={box}>
      <button
        class={`wood-button hud-menu-button ${HUD_ACTIONS.some((a) => a.attention?.(context)) ? 'hud-dot' : ''}`}
        data-testid="hud-menu"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        <span class="bars" aria-hidden="true">
          <i />
          <i />
          <i />
        </span>
        {t(MENU_TEXT)}
      </button>
      {open && (
        <div class="hud-menu-grid" data-testid="hud-menu-grid">
          {menuActions(context).map(({ action, enabled }) => (
            <button
              key={action.name}
              class={`wood-button ${action.attention?.(context) ? 'hud-dot' : ''}`}
              data-testid={`hud-${action.name}`}
              disabled={!enabled}
              onClick={() => {
                setOpen(false);
                runHudAction(action, context);
              }}
            >
              {t(action.short)}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
