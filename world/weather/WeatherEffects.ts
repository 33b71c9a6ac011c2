// What the weather looks like outdoors, on the screen layer: rain and storm streaks with splashes, snow,
// drifting fog and the storm's lightning.
import Phaser from 'phaser';
import { mulberry32 } from '../../common/hash';
import type { WeatherType } from '../../model/weather/weatherRoll';
import { ensureParticleTextures } from './particleArt';
import type { ScreenLayer } from './screenLayer';
import { frequencyAt } from '../quality/quality';

export const WEATHER_DEPTH = 1_000_010;
export const LIGHTNING_EVENT = 'lightning';
const FOG_KEY = 'weather-fog';
const OLD_EMITTERS_LIVE_MS = 32_000;

type Emitter = Phaser.GameObjects.Particles.ParticleEmitter;

/** Snow sways sideways as it falls. */
class Sway extends Phaser.GameObjects.Particles.ParticleProcessor {
  constructor(
    private readonly rate: number,
    private readonly reach: number,
  ) {
    super(0, 0, true);
  }
  override update(particle: Phaser.GameObjects.Particles.Particle, _delta: number, _step: number, t: number): void {
    particle.x += Math.cos(this.rate * t + particle.life) * this.reach;
  }
}

interface FogLayer {
  sprite: Phaser.GameObjects.TileSprite;
  alpha: number;
  drift: number;
  parallax: number;
}

export class WeatherEffects {
  private type: WeatherType | null = null;
  private emitters: Emitter[] = [];
  private readonly fog: FogLayer[];
  private fogStrength = 0;
  private shown = true;
  private lightningOn = true;
  private nextStrike = Infinity;
  private readonly timers: Phaser.Time.TimerEvent[] = [];
  private readonly offResize: () => void;

  constructor(
    private readonly scene: Phaser.Scene,
    private readonly layer: ScreenLayer,
    /** The quality level's particle density: below 1 the emitters fire further apart. */
    private readonly density = 1,
  ) {
    ensureParticleTextures(scene);
    ensureFogTexture(scene);
    this.fog = [
      { alpha: 0.34, drift: 14, parallax: 0.35, scale: 2 },
      { alpha: 0.22, drift: -22, parallax: 0.6, scale: 1.4 },
    ].map(({ alpha, drift, parallax, scale }, i) => {
      const sprite = layer.adopt(scene.add.tileSprite(0, 0, layer.width, layer.height, FOG_KEY));
      sprite.setOrigin(0, 0).setTileScale(scale).setDepth(WEATHER_DEPTH + 1 + i).setAlpha(0);
      return { sprite, alpha, drift, parallax };
    });
    this.offResize = layer.onResizeDo(() => {
      for (const f of this.fog) f.sprite.setSize(layer.width, layer.height);
      if (this.type) this.start(this.type, true);
    });
  }

  get weather(): WeatherType | null {
    return this.type;
  }

  /** A new weather: the old emitters stop (their drops finish) and the new ones start. */
  setWeather(type: WeatherType, now: number): void {
    if (type === this.type) return;
    const first = this.type === null;
    this.type = type;
    this.start(type, first);
    if (first) this.fogStrength = type === 'FOG' ? 1 : 0;
    this.nextStrike = type === 'STORM' ? now + Phaser.Math.Between(1000, 3000) : Infinity;
  }

  setShown(shown: boolean): void {
    this.shown = shown;
    for (const e of this.emitters) e.setVisible(shown);
  }

  setLightning(on: boolean): void {
    this.lightningOn = on;
  }

  setTint(colour: number): void {
    for (const e of this.emitters) e.particleTint = colour;
    for (const f of this.fog) f.sprite.setTint(colour);
  }

  update(now: number, elapsedMs: number, paused: boolean): void {
    const target = this.type === 'FOG' ? 1 : 0;
    const step = 0.35 * (elapsedMs / 1000);
    this.fogStrength = target > this.fogStrength ? Math.min(target, this.fogStrength + step) : Math.max(target, this.fogStrength - step);
    const camera = this.scene.cameras.main;
    for (const f of this.fog) {
      f.sprite.setAlpha(this.shown ? f.alpha * this.fogStrength : 0);
      f.sprite.setTilePosition((now / 1000) * f.drift + camera.scrollX * f.parallax, camera.scrollY * f.parallax);
    }
    if (!paused && now >= this.nextStrike) {
      this.strike();
      this.nextStrike = now + Phaser.Math.Between(4000, 11_000);
    }
  }

  destroy(): void {
    this.offResize();
    for (const timer of this.timers.splice(0)) timer.remove();
    for (const e of this.emitters.splice(0)) e.destroy();
    for (const f of this.fog) f.sprite.destroy();
  }

  private strike(): void {
    if (this.lightningOn) {
      const cameras = [this.scene.cameras.main, this.layer.camera];
      for (const c of cameras) c.flash(140, 235, 240, 255, true);
      this.later(Phaser.Math.Between(160, 260), () => {
        for (const c of cameras) c.flash(90, 200, 210, 240, true);
      });
      this.later(Phaser.Math.Between(250, 700), () => this.scene.cameras.main.shake(320, 0.004));
    }
    this.scene.events.emit(LIGHTNING_EVENT);
  }

  private later(ms: number, run: () => void): void {
    this.timers.push(this.scene.time.delayedCall(ms, run));
  }

  private start(type: WeatherType, fastForward: boolean): void {
    const old = this.emitters.splice(0);
    for (const e of old) e.stop();
    if (old.length) this.later(OLD_EMITTERS_LIVE_MS, () => old.forEach((e) => e.destroy()));
    const { width: w, height: h } = this.layer;
    const made: Array<[Emitter, boolean]> = [];
    const add = (key: string, config: Phaser.Types.GameObjects.Particles.ParticleEmitterConfig, forward = true) => {
      const e = this.layer.adopt(this.scene.add.particles(0, 0, key, { ...config, frequency: frequencyAt(Number(config.frequency ?? 0), this.density) }));
      e.setDepth(WEATHER_DEPTH).setVisible(this.shown);
      made.push([e, forward]);
      return e;
    };
    if (type === 'RAIN' || type === 'STORM') {
      const storm = type === 'STORM';
      const s = storm ? 420 : 220;
      const f = storm ? 1500 : 1150;
      add('weather-rain', {
        x: { min: -1.2 * s, max: w },
        y: { min: -60, max: -10 },
        speedX: { min: s - 30, max: s + 30 },
        speedY: { min: f - 150, max: f + 150 },
        rotate: -Phaser.Math.RadToDeg(Math.atan2(s, f)),
        scaleX: 2,
        scaleY: { min: 2.5, max: storm ? 5 : 4 },
        alpha: { min: 0.35, max: storm ? 0.75 : 0.6 },
        lifespan: { min: 350, max: Math.ceil(((h + 60) / (f - 150)) * 1000) },
        quantity: storm ? 4 : 2,
        frequency: storm ? 6 : 12,
      });
      add(
        'weather-splash',
        {
          x: { min: 0, max: w },
          y: { min: 0, max: h },
          scale: { start: 1.5, end: storm ? 4 : 3 },
          alpha: { start: 0.55, end: 0 },
          lifespan: 260,
          quantity: storm ? 2 : 1,
          frequency: storm ? 18 : 40,
        },
        false,
      );
    } else if (type === 'SNOW') {
      const life = (speed: number) => Math.ceil(((h + 80) / speed) * 1000);
      add('weather-snow', {
        x: { min: -150, max: w },
        y: { min: -60, max: -10 },
        speedY: { min: 70, max: 130 },
        speedX: { min: -10, max: 30 },
        scale: { min: 3, max: 4 },
        alpha: { min: 0.8, max: 1 },
        lifespan: { min: life(70), max: life(70) + 2000 },
        frequency: 80,
      }).addParticleProcessor(new Sway(18, 0.9));
      add('weather-snow-small', {
        x: { min: -100, max: w },
        y: { min: -60, max: -10 },
        speedY: { min: 40, max: 75 },
        speedX: { min: -10, max: 20 },
        scale: { min: 2, max: 3 },
        alpha: { min: 0.5, max: 0.8 },
        lifespan: { min: life(40), max: life(40) + 2000 },
        frequency: 40,
      }).addParticleProcessor(new Sway(12, 0.6));
    }
    for (const [e, forward] of made) {
      if (fastForward && forward) e.fastForward(4000);
      this.emitters.push(e);
    }
  }
}

/** The fog picture: soft white blobs, each drawn nine times so the picture tiles without seams. */
function ensureFogTexture(scene: Phaser.Scene): void {
  if (scene.textures.exists(FOG_KEY)) return;
  const W = 512;
  const H = 256;
  const texture = scene.textures.createCanvas(FOG_KEY, W, H)!;
  const g = texture.getContext();
  const random = mulberry32('quillowmeade-fog');
  for (let i = 0; i < 70; i++) {
    const x = random.next() * W;
    const y = random.next() * H;
    const r = 30 + random.next() * 60;
    const a = 0.05 + random.next() * 0.11;
    for (const dx of [-W, 0, W]) {
      for (const dy of [-H, 0, H]) {
        const gradient = g.createRadialGradient(x + dx, y + dy, 0, x + dx, y + dy, r);
        gradient.addColorStop(0, `rgba(255,255,255,${a})`);
        gradient.addColorStop(1, 'rgba(255,255,255,0)');
        g.fillStyle = gradient;
        g.fillRect(x + dx - r, y + dy - r, r * 2, r * 2);
      }
    }
  }
  texture.refresh();
}
