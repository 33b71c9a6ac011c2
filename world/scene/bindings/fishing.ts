// Fishing at the water: the cast (the rod's cells, the float and its line), the wait, the bite and the
// 900 ms strike window, then the reel in its own scene, and the catch landed through the farm. On the
// device the cast rolls with the model's tables; when the server decides the world it is asked once per
// cast and its answer is settled once (caught, lost or none), whatever way the cast ends.
import type Phaser from 'phaser';
import { t, type Text } from '../../../common/text';
import { WORLD_TEXTS } from '../../../model/forest/askWorld';
import { biteWaitMs, easiestFish, rollBite, type Bite } from '../../../model/fishing/bite';
import { biteContextNow } from '../../../model/fishing/conditions';
import type { CastOutcome } from '../../../model/fishing/fishingCommands';
import { fishById, SERVER_WAIT_MS, STRIKE_WINDOW_MS, waterOfMap, type Fish, type Water } from '../../../model/fishing/fishTable';
import { rodLevelOf } from '../../../model/fishing/minigame';
import { catchAnnouncement, FISHING_EXP_HINT_FLAG, FISHING_TEXTS } from '../../../model/fishing/texts';
import { itemName } from '../../../model/rules/itemNames';
import type { WorldAnswer } from '../../../model/rules/worldPort';
import { FishingMinigame, MINIGAME_KEY, type MinigameStart, type MinigameSuccess } from '../../fishing/FishingMinigame';
import type { Binding } from '../binding';
import { TILE } from '../constants';
import type { SceneContext } from '../context';
import { FACING_VECTOR } from '../facing';
import { actionOverlay, actionTexture, PLAYER_TEXTURE, rodTip } from '../playerSheet';
import { sessionFlags } from '../storyFlags';
import { playSwing, swingLength } from '../toolSwing';
import type { Aim } from './use';

export type FishingPhase = 'idle' | 'waiting' | 'strike' | 'playing';

/** Where tests and tools read the phase of the cast. */
export const FISHING_PHASE_KEY = 'fishing-phase';

export interface FishingBinding extends Binding {
  /** A cast is out (waiting, biting or reeling). */
  readonly active: boolean;
  cast(aim: Aim): void;
  strike(): void;
  /** Ends the cast (a map change, a mount, a collapse); the reel stops with it. */
  end(message?: Text): void;
}

const XP_HINT_DELAY_MS = 2600;
const LINE = { segments: 16, width: 2, colour: 0xf4efe0, alpha: 0.85 };

/** The server's cast: its reply once in, whether it was settled, and whether the cast ended before it came. */
interface ServerCast {
  answer: Extract<WorldAnswer, { result: 'granted' }> | null;
  settled: boolean;
  abandoned: boolean;
  bait: string | null;
  startedAt: number;
}

export function bindFishing(ctx: SceneContext): FishingBinding {
  const { scene, services } = ctx;
  const water: Water = waterOfMap(ctx.mapId);
  const flags = services.flags ?? sessionFlags;
  if (!scene.scene.get(MINIGAME_KEY)) scene.scene.add(MINIGAME_KEY, FishingMinigame, false);

  let phase: FishingPhase = 'idle';
  let bobber: { x: number; y: number } | null = null;
  let castAt = 0;
  let lineFrom = 0;
  let bait: string | null = null;
  let server: ServerCast | null = null;
  let castSeq = 0;
  let timers: Phaser.Time.TimerEvent[] = [];
  let overlay: Phaser.GameObjects.Sprite | null = null;
  let marker: Phaser.GameObjects.Text | null = null;
  let hooked: Fish | null = null;
  const line = scene.add.graphics();

  const setPhase = (next: FishingPhase) => {
    phase = next;
    scene.game.registry.set(FISHING_PHASE_KEY, next);
  };
  setPhase('idle');

  const clearTimers = () => {
    for (const t of timers) t.remove(false);
    timers = [];
  };
  const after = (ms: number, then: () => void) => timers.push(scene.time.delayedCall(ms, then));

  const say = (m: Text) => ctx.say(m);

  const showMarker = (words: string | null) => {
    marker?.destroy();
    marker = null;
    if (words === null) return;
    marker = scene.add
      .text(ctx.player.x, ctx.player.y - ctx.player.displayHeight * 0.55, words, { fontFamily: "'Sarabun', sans-serif", fontSize: '26px', fontStyle: 'bold', color: '#fff1c9', stroke: '#4a2c17', strokeThickness: 5 })
      .setOrigin(0.5, 1)
      .setDepth(ctx.player.depth + 1);
  };

  /** The rod's cells: the cast, then a loop (`hold` while waiting, `bite` while a fish bites). */
  const rodLoop = (loop: 'hold' | 'bite') => {
    const key = `${PLAYER_TEXTURE}-fishing_rod-${ctx.facing.facing}-${loop}`;
    if (overlay?.active && scene.anims.exists(key)) overlay.play(key);
  };
  const startRod = () => {
    const origin = actionOverlay('fishing_rod');
    const key = `${PLAYER_TEXTURE}-fishing_rod-${ctx.facing.facing}`;
    if (!origin || !scene.textures.exists(actionTexture('fishing_rod')) || !scene.anims.exists(key)) {
      playSwing(scene, ctx.player, 'fishing_rod', ctx.facing.facing);
      return;
    }
    const p = ctx.player;
    overlay = scene.add.sprite(p.x + (0.5 - p.originX) * p.displayWidth, p.y + (0.5 - p.originY) * p.displayHeight, actionTexture('fishing_rod'))
      .setOrigin(origin.x, origin.y)
      .setDepth(p.depth + 0.01);
    p.setVisible(false);
    overlay.once('animationcomplete', () => rodLoop('hold'));
    overlay.play(key);
  };
  const stopRod = () => {
    overlay?.destroy();
    overlay = null;
    if (ctx.player.active) ctx.player.setVisible(true);
  };

  /** The rod tip in world pixels: from the rod's cells when they are shown, else by the hand. */
  const tip = (): { x: number; y: number } => {
    const facing = ctx.facing.facing;
    if (overlay?.active && overlay.frame) {
      const pose = Number(String(overlay.frame.name).split(':')[1] ?? 2);
      const at = rodTip(scene, facing, pose);
      if (at) return { x: overlay.x + (at.x - overlay.originX) * overlay.displayWidth, y: overlay.y + (at.y - overlay.originY) * overlay.displayHeight };
    }
    const p = ctx.player;
    return { x: p.x + (facing === 'left' ? -0.45 : facing === 'right' ? 0.45 : 0.3) * TILE, y: p.y - 0.8 * TILE };
  };

  const drawLine = (now: number) => {
    line.clear();
    if (!bobber || phase === 'idle' || now < lineFrom) return;
    const biting = phase === 'strike';
    const bob = { x: bobber.x + (biting ? Math.sin(now / 60) * 2 : 0), y: bobber.y + Math.sin(now / 400) * 1.5 + (biting ? 4 : 0) };
    const from = tip();
    const control = { x: (from.x + bob.x) / 2, y: Math.max(from.y, bob.y) + 0.25 * TILE };
    line.lineStyle(LINE.width, LINE.colour, LINE.alpha).beginPath().moveTo(from.x, from.y);
    for (let i = 1; i <= LINE.segments; i++) {
      const t = i / LINE.segments;
      const u = 1 - t;
      line.lineTo(u * u * from.x + 2 * u * t * control.x + t * t * bob.x, u * u * from.y + 2 * u * t * control.y + t * t * bob.y);
    }
    line.strokePath();
    line.fillStyle(0xffffff, 1).fillCircle(bob.x, bob.y, 5);
    line.fillStyle(0xd9412f, 1).slice(bob.x, bob.y, 5, Math.PI, 0, false).fillPath();
    line.lineStyle(1.5, 0x2a1a12, 1).strokeCircle(bob.x, bob.y, 5);
    line.setDepth(ctx.facing.facing === 'down' ? ctx.player.depth + 0.02 : ctx.player.depth - 0.02);
  };

  /** Settles the server's cast once, with the reply in; answers how many of the catch reached the bag. */
  const settle = (cast: ServerCast, outcome: CastOutcome, kind: 'fish' | 'trash', stars?: number): number => {
    if (!cast.answer || cast.settled || !services.farm) return 0;
    cast.settled = true;
    const result = services.farm.run('landCatch', { outcome, kind, water, grant: { grant: cast.answer.grant, items: cast.answer.items }, bait: cast.bait, ...(stars ? { stars } : {}), ...(cast.answer.bite ? { itemId: cast.answer.bite } : {}) });
    return typeof result === 'object' ? result.added : 0;
  };

  const end = (message?: Text) => {
    if (phase === 'idle') return;
    clearTimers();
    if (server) {
      if (server.answer) settle(server, 'none', 'fish');
      else server.abandoned = true;
    }
    if (scene.scene.isActive(MINIGAME_KEY)) scene.scene.stop(MINIGAME_KEY);
    server = null;
    hooked = null;
    bobber = null;
    setPhase('idle');
    ctx.frozenUntil = Math.min(ctx.frozenUntil, scene.time.now);
    showMarker(null);
    stopRod();
    line.clear();
    if (message) say(message);
  };

  // the fishing lesson: its hints, and the water's easiest fish on the hook
  const learning = (): boolean => services.story?.learningToFish() ?? false;

  const bite = () => {
    if (phase !== 'waiting') return;
    setPhase('strike');
    rodLoop('bite');
    showMarker('!');
    services.sound.play('bite');
    if (learning()) say(FISHING_TEXTS.biting);
    after(STRIKE_WINDOW_MS, () => {
      if (phase === 'strike') end(FISHING_TEXTS.tooLate);
    });
  };

  const biteRateBuff = (): number => {
    const active = services.foodBuff?.getSnapshot()?.buff;
    return active && (active.effect as string) === 'FISHING_BITE_RATE' ? active.magnitude : 0;
  };

  const askServer = (seq: number, cast: ServerCast) => {
    // the clock shown: the farm's at the pond, the town's at the shared sea (the server keeps the town's itself)
    const now = services.clocks.clockSource.getSnapshot();
    services.world!
      .act('fish', { day: services.clocks.farmClock.dayIndex, minute: now.hours * 60 + now.minutes, water, bait: cast.bait, learning: learning() })
      .then(
        (answer) => {
          if (answer.result === 'refused') {
            if (seq === castSeq && !cast.abandoned) end(answer.reason === 'too_fast' ? FISHING_TEXTS.tooFast : answer.reason === 'no_rod' ? FISHING_TEXTS.noRod : FISHING_TEXTS.cannotFish);
            return;
          }
          cast.answer = answer;
          if (cast.abandoned || seq !== castSeq) {
            settle(cast, 'none', 'fish');
            return;
          }
          const wait = Math.max(0, (answer.waitMs ?? SERVER_WAIT_MS) / (1 + biteRateBuff()) - (scene.time.now - cast.startedAt));
          after(wait, bite);
        },
        () => {
          if (seq === castSeq && !cast.abandoned) end(WORLD_TEXTS.unavailable);
        },
      );
  };

  const cast = (aim: Aim) => {
    const farm = services.farm;
    if (!farm || phase !== 'idle') return;
    // the map's own units are half the world's
    const half = { x: aim.probe.x / 2, y: aim.probe.y / 2, w: aim.probe.w / 2, h: aim.probe.h / 2 };
    if (!ctx.ground.waterAt(aim.tile, half)) {
      say(FISHING_TEXTS.notWater);
      return;
    }
    const serverDecides = services.world?.active === true;
    const result = farm.run('castLine', { serverDecides });
    if (typeof result !== 'object') return;
    bait = result.bait;
    const v = FACING_VECTOR[ctx.facing.facing];
    const further = { x: aim.tile.x + v.x, y: aim.tile.y + v.y };
    const square = { x: further.x * (TILE / 2), y: further.y * (TILE / 2), w: TILE / 2, h: TILE / 2 };
    const spot = ctx.ground.waterAt(further, square) ? further : aim.tile;
    bobber = { x: (spot.x + 0.5) * TILE, y: (spot.y + 0.5) * TILE };
    castSeq++;
    castAt = scene.time.now;
    lineFrom = castAt + swingLength('fishing_rod');
    ctx.player.setVelocity(0, 0);
    ctx.frozenUntil = lineFrom;
    setPhase('waiting');
    startRod();
    showMarker('...');
    services.sound.play('cast');
    if (serverDecides) {
      server = { answer: null, settled: false, abandoned: false, bait, startedAt: castAt };
      askServer(castSeq, server);
    } else after(biteWaitMs(Math.random, bait, biteRateBuff()), bite);
  };

  const label = (fish: Fish): Text => itemName(fish.id);

  const startReel = (fish: Fish) => {
    hooked = fish;
    const name = label(fish);
    const data: MinigameStart = {
      fishId: fish.id,
      label: t(name),
      icon: fish.id,
      archetype: fish.archetype,
      difficulty: fish.difficulty,
      rodLevel: rodLevelOf(services.skills?.level('fishing') ?? 0),
      events: scene.events,
      ui: services.ui,
    };
    // the player stands still while reeling
    ctx.player.setVelocity(0, 0);
    ctx.frozenUntil = Number.POSITIVE_INFINITY;
    scene.scene.launch(MINIGAME_KEY, data);
    scene.scene.bringToTop(MINIGAME_KEY);
    if (learning()) say(FISHING_TEXTS.holdHint);
  };

  /** Announces a landed catch and tells the quests and events of it. */
  const announce = (fish: Fish, added: number, stars: number, perfect: boolean, grant?: string) => {
    say(catchAnnouncement(added, stars, label(fish), perfect));
    if (added <= 0) return;
    services.sound.play('catch');
    scene.events.emit('catch_fish', { quantity: added, itemId: fish.id, water, ...(grant ? { grant } : {}) });
    if (!flags.has(FISHING_EXP_HINT_FLAG)) {
      flags.set(FISHING_EXP_HINT_FLAG);
      scene.time.delayedCall(XP_HINT_DELAY_MS, () => say(FISHING_TEXTS.xpHint));
    }
  };

  const landTrash = (item: string) => {
    const farm = services.farm!;
    let added: number;
    if (server) added = settle(server, 'caught', 'trash');
    else {
      const result = farm.run('landCatch', { outcome: 'caught', kind: 'trash', water, itemId: item });
      added = typeof result === 'object' ? result.added : 0;
    }
    end(added > 0 ? FISHING_TEXTS.caught(itemName(item)) : FISHING_TEXTS.bagFullTrash);
  };

  const strike = () => {
    const farm = services.farm;
    if (!farm || phase === 'idle' || phase === 'playing') return;
    if (phase === 'waiting') {
      end(FISHING_TEXTS.noBite);
      return;
    }
    if (server && !server.answer) {
      end(FISHING_TEXTS.noBite);
      return;
    }
    if (farm.run('reelIn', {}) !== 'reeling') {
      end(FISHING_TEXTS.tooTired);
      return;
    }
    clearTimers();
    setPhase('playing');
    showMarker(null);
    let caught: Bite;
    if (server?.answer) {
      const fish = server.answer.bite ? fishById(server.answer.bite) : undefined;
      const item = server.answer.bite ?? Object.keys(server.answer.items)[0] ?? 'old_can';
      caught = fish ? { kind: 'fish', fish } : { kind: 'trash', item };
    } else {
      const modifiers = services.skills?.modifiers() ?? { rareFishBonus: 0, trashCatchRate: 1 };
      caught = learning() ? { kind: 'fish', fish: easiestFish(water) } : rollBite(water, modifiers, Math.random, { bait, context: biteContextNow(services.clocks, services.weather) });
    }
    if (caught.kind === 'trash') landTrash(caught.item);
    else startReel(caught.fish);
  };

  const onSuccess = (result: MinigameSuccess) => {
    const fish = hooked;
    if (phase !== 'playing' || !fish || !services.farm) return;
    let added: number;
    let grant: string | undefined;
    if (server) {
      grant = server.answer?.grant;
      added = settle(server, 'caught', 'fish', result.quality);
    } else {
      const double = Math.random() < (services.skills?.modifiers().doubleFishChance ?? 0);
      const landed = services.farm.run('landCatch', { outcome: 'caught', kind: 'fish', water, itemId: fish.id, count: double ? 2 : 1, stars: result.quality });
      added = typeof landed === 'object' ? landed.added : 0;
    }
    announce(fish, added, result.quality, result.perfect, grant);
    end();
  };

  const onFailed = () => {
    const fish = hooked;
    if (phase !== 'playing' || !fish || !services.farm) return;
    if (server) settle(server, 'lost', 'fish');
    else services.farm.run('landCatch', { outcome: 'lost', kind: 'fish', water, itemId: fish.id });
    end(FISHING_TEXTS.gotAway(label(fish)));
  };

  scene.events.on('fishing-success', onSuccess);
  scene.events.on('fishing-failed', onFailed);

  // holding the rod is a step of the fishing lesson
  let heldRod = false;
  const watchHeld = () => {
    const state = services.game.getState();
    const slot = state.selectedHotbar;
    const holding = slot !== null && state.inventory[slot]?.itemId === 'fishing_rod';
    if (holding && !heldRod) services.farm?.actionHooks.report?.('hold:fishing_rod');
    heldRod = holding;
  };
  watchHeld();
  const unwatch = services.game.subscribe(watchHeld);
  // the character creator takes the screen: the line comes in and the reel stops
  const unwatchCreator = services.ui.subscribe(() => {
    if (services.ui.getSnapshot().isCreatingCharacter) end();
  });

  return {
    get active() {
      return phase !== 'idle';
    },
    cast,
    strike,
    end,
    update(time: number) {
      if (phase === 'idle') return;
      // walking away ends a cast, except while reeling
      const body = ctx.player.body;
      if (phase !== 'playing' && time >= ctx.frozenUntil && (body.velocity.x !== 0 || body.velocity.y !== 0)) {
        end();
        return;
      }
      if (services.stamina?.isFainted) {
        end();
        return;
      }
      marker?.setPosition(ctx.player.x, ctx.player.y - ctx.player.displayHeight * 0.55);
      drawLine(time);
    },
    destroy() {
      end();
      scene.events.off('fishing-success', onSuccess);
      scene.events.off('fishing-failed', onFailed);
      unwatch();
      unwatchCreator();
      line.destroy();
    },
  };
}

