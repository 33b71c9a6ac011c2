// The heads-up display: gold and energy on the left with the wardrobe button, the clock and calendar on
// the right with the row of buttons (a Menu button on touch devices), and under them the gem shop and, in
// town, the town map (the right side stays clear of the touch stick's half of the screen).
import { text, t } from '../../common/text';
import { SEASON_NAMES } from '../../model/clock/calendar';
import { useServices } from '../context';
import { useStore } from '../useStore';
import { FoodBuffBadge } from '../stations/FoodBuffBadge';
import { useOptionalStore } from '../stations/optionalStore';
import { seenQuests } from '../quests/seen';
import { HudButtons } from './HudButtons';
import { TownMapButton } from '../townMap/TownMapButton';
import { GEM_SHOP_TEXTS } from '../../model/economy/gems';
import { SyncIndicator } from './SyncIndicator';
import { QuestTracker } from '../quests/QuestTracker';
import { QUEST_TEXTS } from '../quests/texts';
import '../quests/quests.css';

export const HUD_TEXTS = {
  energy: text('พลังงาน', 'Energy'),
  day: text('วันที่', 'Day'),
  year: text('ปี', 'Year'),
  town: text('เวลาเมือง', 'Town time'),
  wardrobe: text('แต่งตัว (C)', 'Wardrobe (C)'),
};

const WEEKDAY_TH: Record<string, string> = { Mon: 'จ.', Tue: 'อ.', Wed: 'พ.', Thu: 'พฤ.', Fri: 'ศ.', Sat: 'ส.', Sun: 'อา.' };
const pad = (n: number) => String(n).padStart(2, '0');

function Clock() {
  const { clocks } = useServices();
  const time = useStore(clocks.clockSource);
  const date = useStore(clocks.gameCalendar);
  const town = date.source === 'town';
  const weekday = t({ th: WEEKDAY_TH[date.weekday] ?? date.weekday, en: date.weekday });
  return (
    <div class="board clock" data-testid="hud-clock">
      <div class="clock-time">
        <span class={`sun ${time.isNight ? 'night' : ''}`}>{time.isNight ? '☾' : '☀'}</span>
        <b data-testid="hud-time">{`${pad(time.hours)}:${pad(time.minutes)}`}</b>
        {town && <small class="town-tag">{t(HUD_TEXTS.town)}</small>}
      </div>
      <div class="clock-date" data-testid="hud-date">
        {weekday} {date.seasonDay} {t(SEASON_NAMES[date.season])} · {t(HUD_TEXTS.year)} {date.year}
      </div>
    </div>
  );
}

function Energy() {
  const { stamina } = useServices();
  if (!stamina) return null;
  return <EnergyBar store={stamina} />;
}

function EnergyBar({ store }: { store: NonNullable<ReturnType<typeof useServices>['stamina']> }) {
  const s = useStore(store);
  const pct = Math.round(s.ratio * 100);
  return (
    <div class={`energy ${s.condition}`} title={`${t(HUD_TEXTS.energy)} ${s.current}/${s.max}`} data-testid="hud-energy">
      <span class="energy-icon">⚡</span>
      <div class="energy-track">
        <div class="energy-fill" style={{ width: `${pct}%` }} />
      </div>
      <span class="energy-num">{s.current}</span>
    </div>
  );
}

/** A red dot on the quest button while a quest started since the log was last opened. */
function useQuestsNew(): boolean {
  const { quests, ui } = useServices();
  const open = useStore(ui).isQuestLogOpen;
  const active = useOptionalStore(quests ?? null)?.active;
  return !open && !!active && active.some((quest) => !quest.background && !seenQuests.has(quest.id));
}

export function Hud() {
  const services = useServices();
  const { gold } = useStore(services.game);
  const questsNew = useQuestsNew();
  return (
    <div class="hud" data-testid="hud">
      <div class="hud-left">
        <div class="board purse">
          <div class="gold" data-testid="hud-gold">
            <span class="coin">●</span>
            {gold.toLocaleString()} G
          </div>
          <Energy />
          <SyncIndicator />
        </div>
        <div class="hud-buttons hud-left-buttons">
          <button class="wood-button" data-testid="hud-wardrobe" onClick={() => services.ui.setWardrobeOpen(true)}>
            {t(HUD_TEXTS.wardrobe)}
          </button>
          {services.quests && (
            <button class={`wood-button ${questsNew ? 'hud-dot' : ''}`} data-testid="hud-quests" onClick={() => services.ui.setQuestLogOpen(true)}>
              {t(QUEST_TEXTS.button)}
            </button>
          )}
        </div>
        <FoodBuffBadge />
        <QuestTracker />
      </div>
      <div class="hud-right">
        <Clock />
        <HudButtons />
        <div class="hud-buttons" data-testid="hud-places">
          <button class="wood-button" data-testid="hud-gems" onClick={() => services.ui.setGemShopOpen(true)}>
            {t(GEM_SHOP_TEXTS.open)}
          </button>
          <TownMapButton />
        </div>
      </div>
    </div>
  );
}
