// The town map window: the town's picture with the landmarks, the residents where they are now and the
// player, a legend whose kinds hide or show their markers, and the residents in town as portrait buttons.
// The picture opens centred on the player and is dragged to look around (a drag is not a press).
import { useEffect, useRef, useState } from 'preact/hooks';
import { t, type Text } from '../../common/text';
import { nameOf, portraitOf } from '../../model/residents/talk';
import { LEGEND, TOWN_MAP_PICTURE, TOWN_MAP_TEXTS, type LegendKind } from '../../model/townMap/townMap';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { useOptionalStore } from '../stations/optionalStore';
import './townMap.css';

/** Width of the drawn town in CSS pixels; the height follows the town's aspect ratio. */
const MAP_WIDTH = 1100;
/** A press that moves further than this is a drag. */
const DRAG_START_PX = 6;

const ARROW: Record<string, number> = { up: 0, right: 90, down: 180, left: 270 };

export function TownMapDialog() {
  const { ui, townMap } = useServices();
  const town = useOptionalStore(townMap);
  const [hidden, setHidden] = useState<ReadonlySet<LegendKind>>(new Set());
  const [selected, setSelected] = useState<{ id: string; name: Text } | null>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const drag = useRef<{ x: number; y: number; left: number; top: number; moved: boolean } | null>(null);
  const dragged = useRef(false);
  const height = town ? Math.round((MAP_WIDTH * town.world.height) / town.world.width) : 0;

  // opens centred on the player
  useEffect(() => {
    const box = scroller.current;
    if (!box || !town) return;
    box.scrollLeft = town.player.x * MAP_WIDTH - box.clientWidth / 2;
    box.scrollTop = town.player.y * height - box.clientHeight / 2;
    // only on opening: later moves do not pull the view back
  }, []);

  if (!town) return null;
  const close = () => ui.setTownMapOpen(false);
  const shown = (kind: LegendKind) => !hidden.has(kind);
  const toggle = (kind: LegendKind) => {
    const next = new Set(hidden);
    if (next.has(kind)) next.delete(kind);
    else next.add(kind);
    setHidden(next);
  };
  const pick = (id: string, name: Text) => {
    if (dragged.current) return;
    setSelected(selected?.id === id ? null : { id, name });
  };
  const at = (x: number, y: number) => ({ left: `${x * 100}%`, top: `${y * 100}%` });

  return (
    <DialogFrame title={t(TOWN_MAP_TEXTS.title)} onClose={close} width={52} testId="town-map">
      <p class="town-map-subtitle">{TOWN_MAP_TEXTS.subtitle}</p>
      <div
        class="town-map-scroll"
        ref={scroller}
        data-testid="town-map-scroll"
        onPointerDown={(e) => {
          const box = scroller.current!;
          drag.current = { x: e.clientX, y: e.clientY, left: box.scrollLeft, top: box.scrollTop, moved: false };
          dragged.current = false;
        }}
        onPointerMove={(e) => {
          const d = drag.current;
          if (!d) return;
          const dx = e.clientX - d.x;
          const dy = e.clientY - d.y;
          if (!d.moved && Math.hypot(dx, dy) < DRAG_START_PX) return;
          d.moved = true;
          dragged.current = true;
          scroller.current!.scrollLeft = d.left - dx;
          scroller.current!.scrollTop = d.top - dy;
        }}
        onPointerUp={() => (drag.current = null)}
        onPointerCancel={() => (drag.current = null)}
        onPointerLeave={() => (drag.current = null)}
      >
        <div class="town-map-canvas" style={{ width: `${MAP_WIDTH}px`, height: `${height}px`, backgroundImage: `url(${TOWN_MAP_PICTURE})` }}>
          {town.landmarks
            .filter((mark) => shown(mark.kind))
            .map((mark) => (
              <button
                key={mark.id}
                class={`town-mark landmark ${mark.kind} ${selected?.id === mark.id ? 'selected' : ''}`}
                style={at(mark.x, mark.y)}
                title={t(mark.label)}
                aria-label={t(mark.label)}
                data-testid={`town-mark-${mark.id}`}
                onClick={() => pick(mark.id, mark.label)}
              >
                {mark.icon}
              </button>
            ))}
          {shown('npc') &&
            town.people.map((person) => (
              <button
                key={person.id}
                class={`town-mark person ${selected?.id === person.id ? 'selected' : ''}`}
                style={at(person.x, person.y)}
                aria-label={t(nameOf(person.id))}
                data-testid={`town-person-${person.id}`}
                onClick={() => pick(person.id, nameOf(person.id))}
              >
                <img src={portraitOf(person.id)} alt="" draggable={false} />
              </button>
            ))}
          {shown('player') && (
            <button
              class={`town-mark player ${selected?.id === 'player' ? 'selected' : ''}`}
              style={at(town.player.x, town.player.y)}
              aria-label={t(TOWN_MAP_TEXTS.you)}
              data-testid="town-player"
              onClick={() => pick('player', LEGEND[0]!.label)}
            >
              <span style={{ transform: `rotate(${ARROW[town.player.facing] ?? 180}deg)` }}>▲</span>
            </button>
          )}
        </div>
      </div>
      <div class="town-map-legend" data-testid="town-map-legend">
        {LEGEND.map(({ kind, label }) => (
          <button key={kind} class={`legend-kind ${kind} ${shown(kind) ? '' : 'off'}`} aria-pressed={shown(kind)} data-testid={`legend-${kind}`} onClick={() => toggle(kind)}>
            <i class={`legend-dot ${kind}`} />
            {t(label)}
          </button>
        ))}
      </div>
      <p class="town-map-line" data-testid="town-map-line">
        {selected ? t(selected.name) : t(TOWN_MAP_TEXTS.hint)}
      </p>
      <h3 class="town-map-people-title">{t(TOWN_MAP_TEXTS.inTown)}</h3>
      <div class="town-map-people" data-testid="town-map-people">
        {town.people.map((person) => (
          <button
            key={person.id}
            class={`town-portrait ${selected?.id === person.id ? 'selected' : ''}`}
            data-testid={`town-portrait-${person.id}`}
            onClick={() => setSelected(selected?.id === person.id ? null : { id: person.id, name: nameOf(person.id) })}
          >
            <img src={portraitOf(person.id)} alt="" width={40} height={40} draggable={false} />
            <span>{t(nameOf(person.id))}</span>
          </button>
        ))}
      </div>
      <button class="wood-button town-map-close" data-testid="town-map-close" onClick={close}>
        {t(TOWN_MAP_TEXTS.close)}
      </button>
    </DialogFrame>
  );
}
