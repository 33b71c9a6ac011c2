// Falling petals in spring and leaves in autumn, on the screen layer. Wet weather and snow hold the petals
// back; leaves fall in any weather.
import type Phaser from 'phaser';
import type { Season } from '../../model/clock/calendar';
import { ensureParticleTextures } from './particleArt';
import type { ScreenLayer } from './screenLayer';
import { frequencyAt } from '../quality/quality';

export const SEASONAL_DEPTH = 1_000_000;

type Emitter = Phaser.GameObjects.Particles.ParticleEmitter;

export class SeasonalParticles {
  private season: Season | null = null;
  private emitters: Emitter[] = [];
  private suppressed = false;
  private shown = true;
  private readonly offResize: () => void;

  constructor(
    private readonly scene: Phaser.Scene,
    private readonly layer: ScreenLayer,
    /** The quality level's particle density: below 1 the emitters fire further apart. */
    private readonly density = 1,
  ) {
    ensureParticleTextures(scene);
    this.offResize = layer.onResizeDo(() => this.build());
  }

  setSeason(season: Season): void {
    if (season === this.season) return;
    this.season = season;
    this.build();
  }

  /** Rain, storm and snow stop the petals. */
  setSuppressed(suppressed: boolean): void {
    this.suppressed = suppressed;
    this.apply();
  }

  setShown(shown: boolean): void {
    this.shown = shown;
    this.apply();
  }

  setTint(colour: number): void {
    for (const e of this.emitters) e.particleTint = colour;
  }

  destroy(): void {
    this.offResize();
    for (const e of this.emitters.splice(0)) e.destroy();
  }

  private apply(): void {
    const petalsHeld = this.suppressed && this.season === 'spring';
    for (const e of this.emitters) {
      e.setVisible(this.shown && !petalsHeld);
      e.emitting = this.shown && !petalsHeld;
    }
  }

  private build(): void {
    for (const e of this.emitters.splice(0)) e.destroy();
    const { width: w, height: h } = this.layer;
    const life = (speed: number) => Math.ceil(((h + 80) / speed) * 1000);
    const add = (key: string, config: Phaser.Types.GameObjects.Particles.ParticleEmitterConfig) => {
      const e = this.layer.adopt(this.scene.add.particles(0, 0, key, { ...config, frequency: frequencyAt(Number(config.frequency ?? 0), this.density) }));
      e.setDepth(SEASONAL_DEPTH);
      e.fastForward(12_000);
      this.emitters.push(e);
    };
    if (this.season === 'spring') {
      add('season-petal', {
        x: { min: -400, max: w },
        y: { min: -60, max: -10 },
        speedY: { min: 45, max: 90 },
        speedX: { min: 20, max: 70 },
        accelerationX: { min: -12, max: 12 },
        rotate: { start: 0, end: 720 },
        scale: { min: 2.5, max: 4 },
        alpha: { start: 1, end: 0.7 },
        lifespan: life(45),
        frequency: 320,
      });
    } else if (this.season === 'autumn') {
      (['orange', 'brown', 'red'] as const).forEach((colour, i) => {
        add(`season-leaf-${colour}`, {
          x: { min: -300, max: w },
          y: { min: -60, max: -10 },
          speedY: { min: 70, max: 130 },
          speedX: { min: -10, max: 60 },
          accelerationX: { min: -20, max: 20 },
          rotate: { start: 0, end: i === 1 ? -540 : 540 },
          scale: { min: 3, max: 4.5 },
          lifespan: life(70),
          frequency: 420 + 90 * i,
        });
      });
    }
    this.apply();
  }
}
