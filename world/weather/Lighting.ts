// The scene's light: the ambient colour of the hour, season and weather laid over the world as a darkness
// overlay (half resolution, multiplied over the screen), with every lamp stamped into it as a warm glow.
import Phaser from 'phaser';
import type { Season } from '../../model/clock/calendar';
import type { WeatherType } from '../../model/weather/weatherRoll';
import { ambientLight, moodToward, WEATHER_MOODS, type Mood, type Rgb } from './light';
import { lampIntensity, type Lamp } from './lamps';
import type { ScreenLayer } from './screenLayer';

export const OVERLAY_DEPTH = 1_000_100;
const GLOW_SIZE = 128;

/** What a following lamp reads of its owner each frame. */
export interface LampOwner {
  x: number;
  y: number;
  displayWidth: number;
  displayHeight: number;
  originX: number;
  originY: number;
}

interface PlacedLamp {
  x: number;
  y: number;
  lamp: Lamp;
  phase: number;
  owner: LampOwner | null;
}

export interface LightingOptions {
  floor: Rgb | null;
}

export class Lighting {
  private readonly lamps = new Set<PlacedLamp>();
  private readonly overlay: Phaser.GameObjects.Image;
  private readonly canvas: Phaser.Textures.CanvasTexture;
  private static made = 0;
  private mood: Mood = WEATHER_MOODS.SUNNY;
  private first = true;
  private colour: Rgb = [255, 255, 255];
  private lampsWereOn = false;
  private dirty = true;
  private readonly offResize: () => void;

  constructor(
    private readonly scene: Phaser.Scene,
    private readonly layer: ScreenLayer,
    private readonly options: LightingOptions,
  ) {
    // painted with the 2D canvas: the same glow in the WebGL and the Canvas renderer
    this.canvas = scene.textures.createCanvas(`light-overlay-${Lighting.made++}`, 2, 2)!;
    this.overlay = layer.adopt(scene.add.image(0, 0, this.canvas));
    this.overlay.setOrigin(0, 0).setDepth(OVERLAY_DEPTH).setBlendMode(Phaser.BlendModes.MULTIPLY).setScrollFactor(0);
    this.fit();
    this.offResize = layer.onResizeDo(() => this.fit());
  }

  get ambientColor(): Rgb {
    return this.colour;
  }

  get lampCount(): number {
    return this.lamps.size;
  }

  /** A lamp fixed at a world point; returns its remover. */
  addLamp(x: number, y: number, lamp: Lamp): () => void {
    return this.place({ x, y, lamp, phase: Math.random() * Math.PI * 2, owner: null });
  }

  /** A lamp that follows an object (at its offsets within the object's display box); returns its remover. */
  attachTo(owner: LampOwner, lamp: Lamp): () => void {
    return this.place({ x: 0, y: 0, lamp, phase: Math.random() * Math.PI * 2, owner });
  }

  /** One frame: the light of the shown time, season and weather, and the lamps under it. */
  update(normalizedTime: number, season: Season, weather: WeatherType, time: number, elapsedMs: number): void {
    this.mood = moodToward(this.mood, WEATHER_MOODS[weather], this.first ? null : elapsedMs);
    this.first = false;
    const light = ambientLight(normalizedTime, season, this.mood, this.options.floor);
    const changed = light.colour.some((c, i) => c !== this.colour[i]);
    this.colour = light.colour;
    const lampsOn = light.lamps > 0 && this.lamps.size > 0;
    if (!(changed || lampsOn || this.lampsWereOn || this.dirty)) return;
    this.dirty = false;
    this.lampsWereOn = lampsOn;
    // white light with no lamp multiplies nothing: the overlay is not drawn at all in full daylight
    const clear = !lampsOn && this.colour.every((c) => c === 255);
    this.overlay.setVisible(!clear);
    if (!clear) this.paint(light.lamps, time);
  }

  destroy(): void {
    this.offResize();
    this.lamps.clear();
    this.overlay.destroy();
    this.canvas.destroy();
  }

  private place(placed: PlacedLamp): () => void {
    this.lamps.add(placed);
    this.dirty = true;
    return () => {
      this.lamps.delete(placed);
      this.dirty = true;
    };
  }

  private fit(): void {
    const w = Math.max(2, Math.ceil(this.layer.width / 2));
    const h = Math.max(2, Math.ceil(this.layer.height / 2));
    this.canvas.setSize(w, h);
    this.overlay.setTexture(this.canvas.key).setSizeToFrame();
    this.overlay.setScale(2);
    this.dirty = true;
  }

  private paint(strength: number, time: number): void {
    const g = this.canvas.context;
    const { width, height } = this.canvas;
    g.globalCompositeOperation = 'source-over';
    g.globalAlpha = 1;
    g.fillStyle = `rgb(${this.colour.join(',')})`;
    g.fillRect(0, 0, width, height);
    if (strength > 0) this.stampLamps(g, width, height, strength, time);
    this.canvas.refresh();
  }

  private stampLamps(g: CanvasRenderingContext2D, width: number, height: number, strength: number, time: number): void {
    g.globalCompositeOperation = 'lighter';
    const camera = this.scene.cameras.main;
    const view = camera.worldView;
    // world px → overlay px: the main camera's zoom, back to layout px, then half
    const toOverlay = camera.zoom / this.layer.renderScale / 2;
    for (const placed of this.lamps) {
      const { lamp, owner } = placed;
      if (owner) {
        placed.x = owner.x + (lamp.offsetX - owner.originX) * owner.displayWidth;
        placed.y = owner.y + (lamp.offsetY - owner.originY) * owner.displayHeight;
      }
      const intensity = lampIntensity(lamp, strength, time, placed.phase);
      if (intensity <= 0) continue;
      const radius = lamp.radius * 0.6 * toOverlay;
      const x = (placed.x - view.x) * toOverlay;
      const y = (placed.y - view.y) * toOverlay;
      if (x < -radius || y < -radius || x > width + radius || y > height + radius) continue;
      g.globalAlpha = Math.min(1, intensity * 0.5);
      g.drawImage(glowPicture(lamp.color), x - radius, y - radius, radius * 2, radius * 2);
    }
    g.globalAlpha = 1;
    g.globalCompositeOperation = 'source-over';
  }
}

const glows = new Map<number, HTMLCanvasElement>();

/** The lamp glow in a lamp's colour: a radial gradient whose alpha falls as 1 − r² (made once per colour). */
function glowPicture(colour: number): HTMLCanvasElement {
  const made = glows.get(colour);
  if (made) return made;
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = GLOW_SIZE;
  const g = canvas.getContext('2d')!;
  const half = GLOW_SIZE / 2;
  const gradient = g.createRadialGradient(half, half, 0, half, half, half);
  const [r, gr, b] = [(colour >> 16) & 255, (colour >> 8) & 255, colour & 255];
  for (let i = 0; i <= 8; i++) {
    const at = i / 8;
    gradient.addColorStop(at, `rgba(${r},${gr},${b},${1 - at * at})`);
  }
  g.fillStyle = gradient;
  g.fillRect(0, 0, GLOW_SIZE, GLOW_SIZE);
  glows.set(colour, canvas);
  return canvas;
}
