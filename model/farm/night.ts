// The farm's nights and days: sleeping in the bed, fainting, the day rollover with its fixed step order,
// the catch-up of missed days (the processed-day marker never moves backwards), and the crop gauges the
// quests read. Each night slept or fainted through is journalled as a `night` record: under the server
// economy the processed day moves one day per accepted night.

import type { Text } from '../../common/text';
import type { FarmClock } from '../clock/FarmClock';
import type { GameCalendar } from '../clock/GameCalendar';
import type { FoodBuffStore } from '../crafting/FoodBuffStore';
import type { StaminaStore } from '../energy/StaminaStore';
import { MAX_CATCH_UP_DAYS, type PlotStore } from '../farming/PlotStore';
import type { GameStore } from '../GameStore';
import type { SkillStore } from '../skills/SkillStore';
import { deviceRegrowth, type ForestState, type RegrowthRule } from '../starter/forest';
import type { FarmState } from './FarmState';
import { FARM_MESSAGES } from './messages';
import type { FarmWeather, ProgressionHooks } from './services';

export const CLINIC_FEE_SHARE = 0.1;

export interface NightServices {
  game: GameStore;
  clock: FarmClock;
  calendar: GameCalendar;
  plots: PlotStore;
  stamina: StaminaStore;
  skills: SkillStore;
  foodBuff: FoodBuffStore;
  weather?: FarmWeather;
  hooks?: ProgressionHooks;
  regrowth?: RegrowthRule;
}

/** The farm's own parts a night touches. */
export interface NightFarm {
  forest: ForestState;
  /** Placed decorations per item id (the house gauges). */
  placedCounts(): Readonly<Record<string, number>>;
  /** Pines and cherry bushes that grew back. */
  regrown(pines: readonly string[], bushes: readonly string[]): void;
}

export class FarmNight {
  private resting = false;

  constructor(
    private readonly state: FarmState,
    private readonly services: NightServices,
    private readonly farm: NightFarm,
  ) {}

  /** Sleeps in the bed: the clock runs to 06:00 of the next morning, which runs the rollover once. */
  sleep(): { minutes: number } | null {
    this.state.requireLoaded();
    if (this.resting) return null;
    this.resting = true;
    try {
      const minutes = this.advanceToMorning('sleep');
      this.services.stamina.restoreAfterSleep();
      return { minutes };
    } finally {
      this.resting = false;
    }
  }

  /** Collapsed at 0 energy: the clinic fee, the night, half energy in the morning. */
  faint(): { fee: number; message: Text } | null {
    this.state.requireLoaded();
    if (this.resting) return null;
    this.resting = true;
    try {
      const { game } = this.services;
      const fee = Math.floor(game.getState().gold * CLINIC_FEE_SHARE);
      if (fee > 0) this.state.journal.within({ kind: 'spend', source: 'faint_clinic' }, () => game.spendGold(fee));
      this.advanceToMorning('faint');
      const message = fee > 0 ? FARM_MESSAGES.carriedHomeWithFee(fee) : FARM_MESSAGES.carriedHome;
      this.state.say(message);
      return { fee, message };
    } finally {
      this.resting = false;
    }
  }

  /**
   * Runs the clock to 06:00 of the next morning (the rollover runs once) and journals the night: the server
   * moves the farm's processed day by one per night it accepts, never by the day the document names.
   */
  private advanceToMorning(how: 'sleep' | 'faint'): number {
    const { clock } = this.services;
    const minuteOfDay = clock.hours * 60 + clock.minutes;
    const minutes = (360 - minuteOfDay + 1440) % 1440 || 1440;
    clock.addMinutes(minutes);
    this.state.journal.event({ kind: 'night', source: how, day: clock.dayIndex });
    this.services.hooks?.serverClockSlept?.(clock.dayIndex);
    return minutes;
  }

  /** The farm clock entered a new day; the steps run in this fixed order. */
  rollover(): void {
    const { hooks, foodBuff, skills, stamina, calendar, clock } = this.services;
    if (this.state.loaded) {
      this.catchUp();
      hooks?.questDay?.(clock.day);
      hooks?.requestDay?.(clock.day);
      hooks?.relationshipDay?.(calendar.getSnapshot().farmCalendarDay);
      hooks?.houseGauges?.(this.farm.placedCounts());
      this.queueQuestGauges();
      hooks?.ranchGauges?.();
      this.deliverMail();
    }
    if (hooks?.mineNewCycle?.()) this.state.say(FARM_MESSAGES.mineChanged);
    foodBuff.clear();
    skills.releaseQueued();
    if (stamina.startNewDay() < stamina.max) this.state.say(FARM_MESSAGES.sleptPoorly);
  }

  /**
   * Applies the day changes the farm missed (at most 28). The marker never moves backwards: a clock that
   * went back (a server correction, a developer tool) must not let the same days be grown twice.
   */
  catchUp(): void {
    if (!this.state.loaded) return;
    const today = this.services.clock.dayIndex;
    const processed = this.state.lastProcessed;
    if (today < processed) {
      this.state.log.warn(`[farm] the clock is on day ${today}, before the last processed day ${processed}; days are not replayed`);
      return;
    }
    if (today === processed) return;
    const gap = Math.min(MAX_CATCH_UP_DAYS, today - processed);
    const { plots, skills, hooks, weather } = this.services;
    plots.processDays(gap, weather?.isRainingToday() ?? false, skills.modifiers().cropGrowthRate);
    hooks?.ranchAdvance?.(gap);
    hooks?.retryLoginGifts?.();
    this.state.lastProcessed = today;
    const regrown = this.farm.forest.regrow(today, this.services.regrowth ?? deviceRegrowth(this.state.random));
    this.farm.regrown(regrown.pines, regrown.bushes);
    this.state.markDirty();
  }

  deliverMail(): void {
    const arrived = this.services.hooks?.deliverMail?.() ?? 0;
    if (arrived > 0) this.state.say(FARM_MESSAGES.mailArrived);
  }

  /** Crop gauges, once at the end of the step, only while a quest is active. */
  queueQuestGauges(): void {
    const hooks = this.services.hooks;
    if (!hooks?.questGauges) return;
    this.state.defer('questGauges', () => {
      if (hooks.questActive && !hooks.questActive()) return;
      const gauges: Record<string, number> = {};
      let growing = 0;
      for (const plot of this.services.plots.all()) {
        if (!plot.cropId) continue;
        if (plot.isWatered) gauges[`watered:${plot.cropId}`] = (gauges[`watered:${plot.cropId}`] ?? 0) + 1;
        if (plot.isWatered || plot.isReady) gauges[`tended:${plot.cropId}`] = (gauges[`tended:${plot.cropId}`] ?? 0) + 1;
        if (!plot.isReady) growing++;
      }
      if (growing > 0) gauges.growing = growing;
      hooks.questGauges!(gauges);
    });
  }
}
