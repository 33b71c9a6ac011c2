// The reeling game, drawn over the world as its own scene: a wooden gauge of water with a green catch
// zone the player holds up against gravity, the fish that wanders inside it, and the progress tube beside
// it. The rules are the pure step in model/fishing/minigame.ts; this scene reads the input, steps it once a
// frame, draws the state and answers `fishing-success` or `fishing-failed` on the world scene's bus.
import Phaser from 'phaser';
import type { Archetype } from '../../model/fishing/fishTable';
import { catcherHeight, startReel, starsOf, stepReel, type ReelState } from '../../model/fishing/minigame';
import { REEL_WORDS } from '../../model/fishing/texts';
import { itemById } from '../../model/items/catalogue';
import type { UiStore } from '../../model/interface/UiStore';
import { withTexture } from '../scene/textures';

export const MINIGAME_KEY = 'FishingMinigame';

export interface MinigameStart {
  fishId: string;
  label: string;
  icon: string;
  archetype: Archetype;
  difficulty: number;
  rodLevel: number;
  /** The world scene's bus: the result is emitted there. */
  events: Phaser.Events.EventEmitter;
  /** The interface store: the on-screen Use button held counts as holding. */
  ui?: UiStore;
}

export interface MinigameSuccess {
  fishId: string;
  label: string;
  quality: number;
  perfect: boolean;
  elapsedMs: number;
}

const COLOURS = {
  veil: 0x1a1c2c,
  woodDark: 0x4a2c17,
  wood: 0x8a5a2b,
  woodLight: 0xb9834a,
  waterTop: 0x3f95dc,
  waterBottom: 0x1b4f96,
  zone: 0x4fbf7a,
  zonePerfect: 0x7fd88f,
  bracket: 0xfff1c9,
  markOn: 0xf7c948,
  markOff: 0xe05a47,
  tubeLow: 0xe05a47,
  tubeMid: 0xf29a2e,
  tubeHigh: 0xf7c948,
  petal: 0xf6b6c8,
  petalCentre: 0xf7c948,
} as const;

const CLOSE_AFTER_MS = 650;

export class FishingMinigame extends Phaser.Scene {
  reel: ReelState | null = null;
  private start: MinigameStart | null = null;
  private g!: Phaser.GameObjects.Graphics;
  private fishIcon!: Phaser.GameObjects.Image;
  private hint!: Phaser.GameObjects.Text;
  private banner!: Phaser.GameObjects.Text;
  private keys: Phaser.Input.Keyboard.Key[] = [];
  private pointerHeld = false;
  private reelTurn = 0;
  private t = 0;
  private layout = { scale: 1, x: 0, y: 0, w: 66, h: 300 };
  /** Silhouettes and bubbles drifting through the water, in gauge shares. */
  private drifters: { x: number; y: number; speed: number; fish: boolean }[] = [];
  private finished = false;

  constructor() {
    super({ key: MINIGAME_KEY });
  }

  init(data: MinigameStart): void {
    this.start = data;
    this.reel = startReel({ archetype: data.archetype, difficulty: data.difficulty, rodLevel: data.rodLevel });
    this.finished = false;
    this.pointerHeld = false;
    this.t = 0;
    this.drifters = Array.from({ length: 7 }, (_, i) => ({ x: Math.random(), y: (i + 0.5) / 7, speed: 0.05 + Math.random() * 0.08, fish: i % 3 === 0 }));
  }

  create(): void {
    const data = this.start!;
    this.g = this.add.graphics();
    this.fishIcon = this.add.image(0, 0, '__WHITE').setVisible(false);
    const iconKey = `item:${data.fishId}`;
    withTexture(this, iconKey, itemById(data.fishId)?.sprite, () => {
      // a picture that arrives after this round closed (or a newer one began) is not for it
      if (!this.fishIcon.active || this.start !== data) return;
      const size = 36 * this.layout.scale;
      this.fishIcon.setTexture(iconKey).setDisplaySize(size, size).setVisible(true);
    });
    const font = { fontFamily: "'Sarabun', sans-serif", color: '#fff1c9', stroke: '#4a2c17' };
    this.hint = this.add.text(0, 0, REEL_WORDS.hold, { ...font, fontSize: '18px', strokeThickness: 4 }).setOrigin(0.5, 0);
    this.banner = this.add.text(0, 0, '', { ...font, fontSize: '30px', strokeThickness: 6 }).setOrigin(0.5).setVisible(false);
    const keyboard = this.input.keyboard!;
    this.keys = [keyboard.addKey(Phaser.Input.Keyboard.KeyCodes.SPACE, true), keyboard.addKey(Phaser.Input.Keyboard.KeyCodes.E, false)];
    // anywhere over the reel counts: the whole screen is ours while it runs
    this.input.on('pointerdown', () => (this.pointerHeld = true));
    this.input.on('pointerup', () => (this.pointerHeld = false));
    this.input.on('gameout', () => (this.pointerHeld = false));
    this.scale.on('resize', this.lay, this);
    this.events.once('shutdown', () => {
      this.scale.off('resize', this.lay, this);
      for (const k of this.keys) keyboard.removeKey(k, false);
      this.keys = [];
      this.input.removeAllListeners();
    });
    this.lay();
  }

  /** Places the gauge for the current screen size. */
  private lay(): void {
    const width = this.scale.width;
    const height = this.scale.height;
    const css = this.game.canvas?.clientWidth || width;
    const scale = Math.max(1, width / css);
    const screenH = height / scale;
    const screenW = width / scale;
    const h = Phaser.Math.Clamp(screenH * 0.55, 200, 360);
    const x = Math.min(screenW / 2 + 96, screenW - 120);
    this.layout = { scale, x: x * scale, y: (screenH / 2 - h / 2) * scale, w: 66 * scale, h: h * scale };
    this.fishIcon.setDisplaySize(36 * scale, 36 * scale);
    this.hint.setFontSize(18 * scale).setPosition(this.layout.x + this.layout.w / 2, this.layout.y + this.layout.h + 14 * scale);
    this.banner.setFontSize(30 * scale).setPosition(width / 2, this.layout.y - 40 * scale);
  }

  get holding(): boolean {
    return this.pointerHeld || this.keys.some((k) => k.isDown) || this.start?.ui?.getSnapshot().actionHeld === true;
  }

  override update(_time: number, delta: number): void {
    if (!this.reel || !this.start) return;
    this.t += delta;
    const held = this.holding;
    if (!this.finished) {
      this.reel = stepReel(this.reel, delta, held, Math.random);
      if (this.reel.outcome !== 'playing') this.finish(this.reel);
    }
    if (held) this.reelTurn += delta * 0.012;
    for (const d of this.drifters) {
      d.x += (d.speed * delta) / 1000;
      if (d.x > 1.2) d.x = -0.2;
    }
    this.draw(this.reel);
  }

  private finish(reel: ReelState): void {
    this.finished = true;
    const data = this.start!;
    const caught = reel.outcome === 'caught';
    this.banner.setText(caught ? (reel.perfect ? REEL_WORDS.perfect : REEL_WORDS.caught) : REEL_WORDS.escaped).setVisible(true);
    this.hint.setVisible(false);
    if (caught) {
      const success: MinigameSuccess = { fishId: data.fishId, label: data.label, quality: starsOf(reel), perfect: reel.perfect, elapsedMs: reel.elapsedMs };
      data.events.emit('fishing-success', success);
    } else data.events.emit('fishing-failed', { fishId: data.fishId, label: data.label });
    this.time.delayedCall(CLOSE_AFTER_MS, () => this.scene.stop());
  }

  private draw(reel: ReelState): void {
    const { scale: s, x, y, w, h } = this.layout;
    const g = this.g;
    g.clear();
    g.fillStyle(COLOURS.veil, 0.18).fillRect(0, 0, this.scale.width, this.scale.height);
    // wooden frame
    const pad = 8 * s;
    g.fillStyle(COLOURS.woodDark, 1).fillRoundedRect(x - pad - 3 * s, y - pad - 3 * s, w + 2 * pad + 6 * s, h + 2 * pad + 6 * s, 10 * s);
    g.fillStyle(COLOURS.wood, 1).fillRoundedRect(x - pad, y - pad, w + 2 * pad, h + 2 * pad, 8 * s);
    g.fillStyle(COLOURS.woodLight, 1).fillRect(x - pad + 4 * s, y - pad + 2 * s, w + 2 * pad - 8 * s, 2 * s);
    g.fillRect(x - pad + 2 * s, y - pad + 6 * s, 2 * s, h + 2 * pad - 12 * s);
    for (const [cx, cy] of [[x - pad, y - pad], [x + w + pad, y - pad], [x - pad, y + h + pad], [x + w + pad, y + h + pad]] as const) this.flower(cx, cy, s);
    // water
    g.fillGradientStyle(COLOURS.waterTop, COLOURS.waterTop, COLOURS.waterBottom, COLOURS.waterBottom, 1).fillRect(x, y, w, h);
    for (const d of this.drifters) {
      const dx = x + d.x * w;
      if (dx < x || dx > x + w) continue;
      const dy = y + d.y * h;
      if (d.fish) {
        g.fillStyle(0x0f2f5c, 0.35).fillEllipse(dx, dy, 16 * s, 6 * s);
        g.fillTriangle(dx - 8 * s, dy, dx - 13 * s, dy - 4 * s, dx - 13 * s, dy + 4 * s);
      } else g.lineStyle(1 * s, 0xd8f0ff, 0.5).strokeCircle(dx, y + h - ((this.t * d.speed * 0.3 + d.y * h) % h), 2.5 * s);
    }
    // catch zone
    const zh = catcherHeight(reel.setup.rodLevel) * h;
    const zy = y + reel.catcher * h - zh / 2;
    const hooked = reel.hooked;
    g.fillStyle(reel.perfect && hooked ? COLOURS.zonePerfect : COLOURS.zone, hooked ? 0.6 : 0.38).fillRect(x + 3 * s, zy, w - 6 * s, zh);
    g.lineStyle(2 * s, COLOURS.bracket, 1);
    const b = 8 * s;
    for (const [bx, by, sx, sy] of [[x + 3 * s, zy, 1, 1], [x + w - 3 * s, zy, -1, 1], [x + 3 * s, zy + zh, 1, -1], [x + w - 3 * s, zy + zh, -1, -1]] as const) {
      g.beginPath().moveTo(bx, by + sy * b).lineTo(bx, by).lineTo(bx + sx * b, by).strokePath();
    }
    // fish
    const fy = y + (reel.fish / 568) * h;
    const fx = x + w / 2;
    this.fishIcon.setPosition(fx, fy).setTint(hooked ? 0xffffff : 0xffb0a0).setAngle(hooked ? 0 : Math.sin(this.t / 50) * 10);
    if (!this.fishIcon.visible) {
      g.fillStyle(hooked ? 0xffffff : 0xffb0a0, 1).fillEllipse(fx, fy, 28 * s, 12 * s);
      g.fillTriangle(fx - 12 * s, fy, fx - 20 * s, fy - 7 * s, fx - 20 * s, fy + 7 * s);
    }
    g.fillStyle(hooked ? COLOURS.markOn : COLOURS.markOff, 1);
    for (let i = -1; i <= 1; i++) g.fillRect(fx + i * 7 * s - 2 * s, fy - 26 * s - (i === 0 ? 3 * s : 0), 4 * s, 6 * s);
    // progress tube
    const tx = x + w + pad + 8 * s;
    const tw = 14 * s;
    g.fillStyle(COLOURS.woodDark, 1).fillRoundedRect(tx - 2 * s, y - 2 * s, tw + 4 * s, h + 4 * s, 6 * s);
    g.fillStyle(0x22304a, 1).fillRect(tx, y, tw, h);
    const p = reel.progress;
    g.fillStyle(p < 0.25 ? COLOURS.tubeLow : p > 0.75 ? COLOURS.tubeHigh : COLOURS.tubeMid, 1).fillRect(tx, y + h * (1 - p), tw, h * p);
    // reel at its foot
    const rx = tx + tw / 2;
    const ry = y + h + 18 * s;
    g.fillStyle(COLOURS.woodLight, 1).fillCircle(rx, ry, 13 * s);
    g.lineStyle(3 * s, COLOURS.woodDark, 1).strokeCircle(rx, ry, 13 * s);
    g.lineBetween(rx, ry, rx + Math.cos(this.reelTurn) * 10 * s, ry + Math.sin(this.reelTurn) * 10 * s);
    g.fillStyle(COLOURS.woodDark, 1).fillCircle(rx + Math.cos(this.reelTurn) * 10 * s, ry + Math.sin(this.reelTurn) * 10 * s, 3 * s);
  }

  private flower(cx: number, cy: number, s: number): void {
    const g = this.g;
    g.fillStyle(COLOURS.petal, 1);
    for (let i = 0; i < 5; i++) {
      const a = (i / 5) * Math.PI * 2 - Math.PI / 2;
      g.fillCircle(cx + Math.cos(a) * 4.5 * s, cy + Math.sin(a) * 4.5 * s, 3.5 * s);
    }
    g.fillStyle(COLOURS.petalCentre, 1).fillCircle(cx, cy, 3 * s);
  }
}
