// Toasts for the farm clock: the end of the farm day, nightfall, a new day and daybreak.
import { text, type Text } from '../../../common/text';
import { FARM_DAY_END_MESSAGE, type ClockSnapshot } from '../../../model/clock/FarmClock';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';

export const CLOCK_TEXTS = {
  late: (time: string): Text => text(`ค่ำแล้ว · ${time}`, `It's getting late · ${time}`),
  morning: text('เช้าแล้ว', 'Good morning!'),
};

export const hhmm = (s: Pick<ClockSnapshot, 'hours' | 'minutes'>): string => `${String(s.hours).padStart(2, '0')}:${String(s.minutes).padStart(2, '0')}`;

export function bindClockNotices(ctx: SceneContext): Binding {
  const clock = ctx.services.clocks.farmClock;
  let atEnd = clock.getSnapshot().atDayEnd;
  const off = [
    clock.on('nightFall', (s) => ctx.say(CLOCK_TEXTS.late(hhmm(s)))),
    clock.on('daybreak', () => ctx.say(CLOCK_TEXTS.morning)),
    clock.subscribe(() => {
      const end = clock.getSnapshot().atDayEnd;
      if (end && !atEnd) ctx.say(FARM_DAY_END_MESSAGE);
      atEnd = end;
    }),
  ];
  return {
    destroy() {
      for (const o of off) o();
    },
  };
}
