// The time, season and weather made visible on a map: the clock shown (town time on shared maps), the light
// and its lamps, and outdoors the seasonal particles and the weather. The visual-effect switches in the
// settings show or hide the particles and the lightning.
import { isInterior, isUnderground, presencePlace } from '../../maps/catalogue';
import { nightFloor } from '../../weather/light';
import { lampsOfEntity, PLAYER_LAMP } from '../../weather/lamps';
import { Lighting } from '../../weather/Lighting';
import { ScreenLayer } from '../../weather/screenLayer';
import { SeasonalParticles } from '../../weather/SeasonalParticles';
import { LIGHTNING_EVENT, WeatherEffects } from '../../weather/WeatherEffects';
import { WeatherSound, type SoundPlace } from '../../audio/WeatherSound';
import Phaser from 'phaser';
import { isWet } from '../../../model/weather/weatherRoll';
import type { Season } from '../../../model/clock/calendar';
import type { QualityPreset } from '../../quality/quality';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';

/** Maps every player shares show the town's clock. */
export const isSharedMap = (mapId: SceneContext['mapId']): boolean => ['town', 'island'].includes(presencePlace(mapId));

/** The season a map is dressed in: the town's on the shared maps, the farm's everywhere else. */
export const mapSeason = (clocks: SceneContext['services']['clocks'], mapId: SceneContext['mapId']): Season =>
  isSharedMap(mapId) ? clocks.sharedCalendar.getSnapshot().season : clocks.gameCalendar.getSnapshot().farmSeason;

export interface WeatherBinding extends Binding {
  readonly lighting: Lighting;
  readonly effects: WeatherEffects | null;
}

/** `preset`: the quality level in force when the map opened (its particle density). */
export function bindWeather(ctx: SceneContext, preset: QualityPreset): WeatherBinding {
  const { scene, services, mapId } = ctx;
  const { clocks, weather, game } = services;
  clocks.clockSource.setSource(isSharedMap(mapId) ? 'town' : 'farm');

  const layer = new ScreenLayer(scene);
  const lighting = new Lighting(scene, layer, { floor: nightFloor(mapId) });
  for (const placed of ctx.entities.values()) {
    const e = placed.entity;
    for (const lamp of lampsOfEntity(e)) lighting.addLamp((e.x + lamp.offsetX * e.width) * 2, (e.y + lamp.offsetY * e.height) * 2, lamp);
  }
  lighting.attachTo(ctx.player, PLAYER_LAMP);

  const outdoors = !isInterior(mapId) && !isUnderground(mapId);
  const seasonal = outdoors ? new SeasonalParticles(scene, layer, preset.particleDensity) : null;
  const effects = outdoors ? new WeatherEffects(scene, layer, preset.particleDensity) : null;
  const applySwitches = () => {
    const switches = game.getState().settings.effects;
    seasonal?.setShown(switches.seasonal);
    effects?.setShown(switches.weather);
    effects?.setLightning(switches.lightning);
  };
  applySwitches();
  const offSettings = game.subscribe(applySwitches);

  // rain and wind as heard here; thunder after each flash outdoors, and now and then through the walls
  const place: SoundPlace = isUnderground(mapId) ? 'underground' : isInterior(mapId) ? 'inside' : 'outside';
  const sound = new WeatherSound(services.sound);
  let heard: string | null = null;
  let nextHearing = 0;
  let nextMuffled = Infinity;
  const onLightning = () => scene.time.delayedCall(Phaser.Math.Between(250, 900), () => sound.thunder(false));
  scene.events.on(LIGHTNING_EVENT, onLightning);

  return {
    lighting,
    effects,
    update(time, delta) {
      const type = weather?.type ?? 'SUNNY';
      const kind = type === 'STORM' ? 'storm' : type === 'RAIN' ? 'rain' : 'none';
      // set again now and then: audio may only start after the player's first press
      if (kind !== heard || time >= nextHearing) {
        if (kind !== heard) nextMuffled = kind === 'storm' && place === 'inside' ? time + Phaser.Math.Between(7000, 16_000) : Infinity;
        heard = kind;
        nextHearing = time + 2000;
        sound.set(kind, place);
      }
      if (time >= nextMuffled) {
        sound.thunder(true);
        nextMuffled = time + Phaser.Math.Between(7000, 16_000);
      }
      const season = clocks.gameCalendar.getSnapshot().season;
      seasonal?.setSeason(season);
      seasonal?.setSuppressed(isWet(type) || type === 'SNOW');
      effects?.setWeather(type, time);
      effects?.update(time, delta, ctx.paused);
      // the darkness overlay lies over the particles too, so they take the night without a tint of their own
      lighting.update(clocks.clockSource.getSnapshot().normalizedTime, season, type, time, delta);
    },
    destroy() {
      offSettings();
      scene.events.off(LIGHTNING_EVENT, onLightning);
      sound.stop();
      seasonal?.destroy();
      effects?.destroy();
      lighting.destroy();
      layer.destroy();
    },
  };
}
