// The house television gives the weather report: the weather now and the forecast, from the presenter.
import { weatherReport, WEATHER_PRESENTER_PORTRAIT } from '../../../model/weather/report';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';

export function bindWeatherReport(ctx: SceneContext): Binding {
  const weather = ctx.services.weather;
  for (const placed of ctx.entities.values()) {
    const e = placed.entity;
    if (e.type !== 'tv' || !weather || ctx.interactables.has(e.id)) continue;
    ctx.interactables.set(e.id, {
      id: e.id,
      bounds: placed.bounds,
      kind: 'entity',
      use: () => ctx.services.ui.openDialog({ speaker: e.name || 'TV', portrait: WEATHER_PRESENTER_PORTRAIT, lines: weatherReport(weather.type, weather.forecast()) }),
    });
  }
  return { destroy() {} };
}
