// On-screen controls for touch: the stick bottom left (unless moving by taps) and the Use button bottom
// right. With stick movement, a touch on the left half of the screen brings the stick under the finger.
import { useEffect, useRef, useState } from 'preact/hooks';
import { text, t } from '../../common/text';
import { useServices } from '../context';
import { useStore } from '../useStore';
import { useTouchDevice } from './device';
import { knobOffset, sectorInput, stickSector } from './joystick';
import './hud.css';

export const TOUCH_TEXTS = { use: text('ใช้', 'Use') };
const STICK_SIZE = 132;

export function TouchControls() {
  const { ui, game } = useServices();
  const { settings } = useStore(game);
  const touch = useTouchDevice();
  const choosing = useStore(ui).isChoosingProfession;
  const shown = settings.touchControls === 'always' || (settings.touchControls === 'auto' && touch);
  // a profession choice waits: nothing to walk or use until it is made
  if (!shown || choosing) return null;
  return (
    <>
      {settings.touchMove !== 'tap' && <Stick floating={settings.touchMove === 'stick'} />}
      <button
        class="touch-use"
        data-testid="touch-use"
        onPointerDown={(e) => {
          e.preventDefault();
          ui.setActionHeld(true);
          ui.requestAction();
        }}
        onPointerUp={() => ui.setActionHeld(false)}
        onPointerCancel={() => ui.setActionHeld(false)}
        onPointerLeave={() => ui.setActionHeld(false)}
      >
        {t(TOUCH_TEXTS.use)}
      </button>
    </>
  );
}

function Stick({ floating }: { floating: boolean }) {
  const { ui } = useServices();
  const [centre, setCentre] = useState<{ x: number; y: number } | null>(null);
  const [knob, setKnob] = useState({ x: 0, y: 0 });
  const pointer = useRef<number | null>(null);
  const sector = useRef<number | null>(null);
  const base = useRef<HTMLDivElement>(null);

  const release = () => {
    pointer.current = null;
    sector.current = null;
    setKnob({ x: 0, y: 0 });
    setCentre(null);
    ui.setVirtualInput(0, 0);
  };
  useEffect(() => () => ui.setVirtualInput(0, 0), []);

  const steer = (e: PointerEvent, from: { x: number; y: number }) => {
    const dx = e.clientX - from.x;
    const dy = e.clientY - from.y;
    sector.current = stickSector(dx, dy, STICK_SIZE, sector.current);
    const input = sectorInput(sector.current);
    ui.setVirtualInput(input.x, input.y);
    setKnob(knobOffset(dx, dy, STICK_SIZE));
  };

  const start = (e: PointerEvent, at: { x: number; y: number }) => {
    if (pointer.current !== null) return;
    pointer.current = e.pointerId;
    (e.currentTarget as Element).setPointerCapture?.(e.pointerId);
    setCentre(at);
    steer(e, at);
  };
  const move = (e: PointerEvent) => {
    if (e.pointerId !== pointer.current || !centre) return;
    steer(e, centre);
  };
  const end = (e: PointerEvent) => {
    if (e.pointerId === pointer.current) release();
  };
  const restCentre = () => {
    const r = base.current?.getBoundingClientRect();
    return r ? { x: r.left + r.width / 2, y: r.top + r.height / 2 } : { x: 0, y: 0 };
  };

  const placed = floating && centre ? { left: `${centre.x - STICK_SIZE / 2}px`, top: `${centre.y - STICK_SIZE / 2}px`, bottom: 'auto' } : undefined;
  return (
    <>
      {floating && (
        <div
          class="touch-stick-zone"
          data-testid="touch-stick-zone"
          onPointerDown={(e) => start(e, { x: e.clientX, y: e.clientY })}
          onPointerMove={move}
          onPointerUp={end}
          onPointerCancel={end}
        />
      )}
      <div
        ref={base}
        class={`touch-stick ${centre ? 'active' : ''}`}
        data-testid="touch-stick"
        style={{ width: `${STICK_SIZE}px`, height: `${STICK_SIZE}px`, ...placed }}
        onPointerDown={(e) => start(e, restCentre())}
        onPointerMove={move}
        onPointerUp={end}
        onPointerCancel={end}
      >
        <div class="touch-knob" style={{ transform: `translate(${knob.x}px, ${knob.y}px)` }} />
      </div>
    </>
  );
}
