// What the line meets at the moment of a bite: the season of the calendar shown, the hour of the clock shown
// and the weather of the moment. On the farm those are the farm's (its calendar day counts the season
// offset); on the shared maps the town's, the same for every player.
import type { Clocks } from '../clock/clocks';
import type { WeatherType } from '../weather/weatherRoll';
import type { BiteContext } from './bite';

export function biteContextNow(clocks: Pick<Clocks, 'gameCalendar' | 'clockSource'>, weather: { readonly type: WeatherType } | null | undefined): Required<BiteContext> {
  return {
    season: clocks.gameCalendar.getSnapshot().season,
    hour: clocks.clockSource.getSnapshot().hours,
    weather: weather?.type ?? 'SUNNY',
  };
}
