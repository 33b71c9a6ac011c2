// The mine in the world: on a floor, rocks broken with the pickaxe (through the farm's mine commands), the
// stairs down, the lift and the old ore box; on the surface (and in town, where he walks with the residents),
// the mine keeper's quest and menu, and the shaft. The keeper's and the lift's choices come back as `mine`
// requests of the interface. Where the server keeps the world it decides floors, breaks, boxes and resets.
import type Phaser from 'phaser';
import { t, type Text } from '../../../common/text';
import { mulberry32 } from '../../../common/hash';
import { catalogue } from '../../../model/items/catalogue';
import { followRequests } from '../../../model/interface/requests';
import type { SpeechAction, SpeechChoice } from '../../../model/interface/UiStore';
import { mostOreBox, mostRockDrops, rollOreBox, rollRockDrops, type Drop } from '../../../model/mine/drops';
import { askForFloor } from '../../../model/mine/serverFloor';
import { worldKey, type WorldActArgs, type WorldAnswer } from '../../../model/rules/worldPort';
import { MINE_TEXTS as T } from '../../../model/mine/texts';
import { PICKAXES, clampFloor, isRockKind, resetCost, FLOOR_COUNT } from '../../../model/mine/tables';
import { nameOf, portraitOf } from '../../../model/residents/talk';
import { boxRect, hitboxRect, type Rect } from '../../../model/maps/types';
import { artPath } from '../../maps/artTables';
import { stairsEntity } from '../../mine/floorMap';
import type { Binding } from '../binding';
import { sortDepth } from '../constants';
import type { PlacedEntity, SceneContext } from '../context';
import { popDrops } from '../dropBurst';
import { sessionFlags } from '../storyFlags';
import { showStoryTalk } from '../storyTalk';
import { playSwing } from '../toolSwing';
import { withTexture } from '../textures';
import { startTalk } from './residentTalk';

const KEEPER = 'mine_keeper';
/** The scene event the town's residents raise when the player talks to the keeper there. */
export const KEEPER_TALK = 'mine-keeper-talk';
const double = (r: Rect): Rect => ({ x: r.x * 2, y: r.y * 2, w: r.w * 2, h: r.h * 2 });
const mine = (op: string, floor?: number): SpeechAction => ({ type: 'mine', op, ...(floor === undefined ? {} : { floor }) });
const choice = (label: Text, action: SpeechAction): SpeechChoice => ({ label, action });

/** "Copper Ore ×2, Stone ×1" in the language of the setting. */
const dropsLine = (drops: readonly Drop[]): string => drops.map((d) => `${catalogue().items.get(d.itemId)?.name ?? d.itemId} ×${d.quantity}`).join(', ');

/** The device's roll for a break: a fresh generator per roll, seeded from the device's random source. */
const deviceDraw = () => mulberry32(Math.floor(Math.random() * 0x100000000));

export function bindMine(ctx: SceneContext): Binding {
  const { scene, services } = ctx;
  const store = services.mine;
  const farm = services.farm;
  if (!store || !farm || (ctx.mapId !== 'mine' && ctx.mapId !== 'mine_floor' && ctx.mapId !== 'town')) return { destroy() {} };
  const flags = services.flags ?? sessionFlags;
  const today = () => services.clocks.farmClock.dayIndex;
  const cleanUps: Array<() => void> = [];
  let alive = true;
  const onFloor = ctx.mapId === 'mine_floor';
  // Where the server keeps the economy it owns the floors, the breaks, the ore boxes and the reset.
  const world = services.world?.active === true ? services.world : null;
  const floor = onFloor ? clampFloor(ctx.start.floor ?? 1) : 0;
  // the mine's lesson ends on reaching the second floor
  if (onFloor) services.story?.record(`reach:floor${floor}`);
  const clock = services.clocks.farmClock;
  /** Asks the server about one mine action on this floor's cycle; null when it could not be asked. */
  const ask = (kind: 'mine' | 'treasure' | 'mine_reset', args: Partial<WorldActArgs> = {}): Promise<WorldAnswer | null> => {
    const now = clock.getSnapshot();
    return world!.act(kind, { day: today(), minute: now.hours * 60 + now.minutes, ...args }).catch(() => null);
  };

  const keeperSpeech = (lines: ReadonlyArray<Text>, choices?: SpeechChoice[]) =>
    services.ui.openDialog({ speaker: nameOf(KEEPER), portrait: portraitOf(KEEPER), lines, ...(choices ? { choices } : {}) });

  /** Goes to a floor (fading); the keeper's entrances must be unlocked this cycle. */
  const goToFloor = (n: number, fromKeeper: boolean) => {
    const target = clampFloor(n);
    if (world) {
      // the server says which floors may be entered and lists the floor's rocks
      if (world.isBusy(`floor:${target}`)) return;
      void askForFloor(world, store, today(), target).then((answer) => {
        if (!alive) return;
        if (answer === 'ok') return ctx.travel('mine_floor', { floor: target });
        ctx.say(answer === 'not_reached' ? T.notReached : answer === 'reset_unpaid' ? T.resetUnpaid : T.cannotEnter);
        if (onFloor && !store.floorReady(floor)) ctx.travel('mine');
      });
      return;
    }
    if (fromKeeper && !store.canEnterAt(target)) return void ctx.say(T.notReached);
    ctx.travel('mine_floor', { floor: target });
  };

  // ---- the keeper and the shaft on the surface ----

  const hasPickaxe = () => services.game.getState().inventory.some((s) => s !== null && PICKAXES[s.itemId] !== undefined);

  /**
   * The keeper's talk: his quest's steps first (he teaches the pickaxe, then opens the mine for a player who
   * has one), his early lines while the mine is shut, then his menu.
   */
  const talkToKeeper = () => {
    const story = services.story;
    if (story) {
      // owning a pickaxe counts as having made one
      if (hasPickaxe()) story.record('craft:basic_pickaxe');
      const knew = flags.has('pickaxe_recipe');
      const open = flags.has('mine_open');
      const talk = story.talk(KEEPER);
      if (talk) {
        showStoryTalk(ctx, KEEPER, talk);
        if (!knew && flags.has('pickaxe_recipe')) ctx.say(T.recipeLearned);
        if (!open && flags.has('mine_open')) {
          const slot = services.game.getState().inventory.findIndex((s) => s !== null && PICKAXES[s.itemId] !== undefined);
          ctx.say(slot >= 10 ? T.openHotbar : T.openTalk);
        }
        return;
      }
    }
    if (!flags.has('mine_open')) return keeperSpeech([flags.has('pickaxe_recipe') ? T.waiting : T.early]);
    keeperMenu();
  };

  const keeperMenu = () => {
    store.ensureCycle(today());
    const deepest = store.info(today()).deepestThisCycle;
    keeperSpeech(
      [deepest > 0 ? T.reached(deepest) : T.watchOut],
      [
        choice(T.enter, mine('enter')),
        choice(T.reset, mine('reset')),
        choice(T.info, mine('info')),
        choice(T.chat, mine('chat')),
        choice(T.gift, { type: 'npc', npc: KEEPER, op: 'gift' }),
        choice(T.goodbye, { type: 'close' }),
      ],
    );
  };

  const enter = () => {
    if (!flags.has('mine_open')) return void ctx.say(T.shut);
    const floors = store.info(today()).entryFloors;
    if (floors.length <= 1) return goToFloor(1, true);
    keeperSpeech(
      [T.whichFloor],
      [...floors.map((f) => choice(f === 1 ? T.topFloor : T.floor(f), mine('floor', f))), choice(T.notYet, { type: 'close' })],
    );
  };

  const info = () => {
    const i = store.info(today());
    keeperSpeech(
      [T.infoCycle(i.cycleId), T.infoDeepestCycle(i.deepestThisCycle), T.infoDeepestEver(i.deepestEver), T.infoEntrances(i.entryFloors), T.infoReset(i.daysUntilReset)],
      [choice(T.thanks, mine('menu'))],
    );
  };

  const resetPrompt = () => {
    const cost = resetCost(store.getSnapshot().cycle.deepestThisCycle);
    keeperSpeech(T.resetLines(cost), [choice(T.confirm(cost), mine('reset_confirm')), choice(T.cancel, mine('menu'))]);
  };

  const confirmReset = () => {
    const cost = resetCost(store.getSnapshot().cycle.deepestThisCycle);
    if (world) {
      // the gold first, then the farm saved (the server reads the saved gold); the server takes the fee as a
      // grant the farm's next write pays
      if (farm.check('mineReset', { today: today() }) === 'gold') return void ctx.say(T.needGold(cost));
      void farm
        .flush()
        .catch(() => undefined)
        .then(() => ask('mine_reset'))
        .then((reply) => {
          if (!alive) return;
          if (reply?.result !== 'granted') return void ctx.say(reply?.reason === 'gold' ? T.needGold(cost) : T.cannotReset);
          farm.run('mineResetGranted', { grant: reply });
          services.sound.play('pickup');
          keeperSpeech([T.resetDone]);
        });
      return;
    }
    const result = farm.run('mineReset', { today: today() });
    if (result === 'gold') return void ctx.say(T.needGold(cost));
    if (typeof result !== 'number') return void ctx.say(T.cannotReset);
    services.sound.play('pickup');
    keeperSpeech([T.resetDone]);
  };

  // ---- a floor ----

  const placedOf = (type: string) => [...ctx.entities.values()].filter((p) => p.entity.type === type);

  const removePlaced = (placed: PlacedEntity) => {
    ctx.interactables.delete(placed.entity.id);
    if (placed.blocker) ctx.blockers.remove(placed.blocker, true, true);
    placed.blocker = null;
    const sprite = placed.sprite;
    placed.sprite = null;
    if (!sprite) return;
    scene.tweens.add({ targets: sprite, y: sprite.y - 6, alpha: 0, scale: sprite.scale * 0.8, duration: 200, onComplete: () => sprite.destroy() });
    for (let i = 0; i < 6; i++) {
      const puff = scene.add.circle(sprite.x + (Math.random() - 0.5) * 40, sprite.y + 10, 5 + Math.random() * 5, 0xb8ab9c, 0.8).setDepth(sprite.depth + 1);
      scene.tweens.add({ targets: puff, y: puff.y - 16, scale: 1.7, alpha: 0, duration: 450 + Math.random() * 200, onComplete: () => puff.destroy() });
    }
  };

  const shake = (sprite: Phaser.GameObjects.Image | null) => {
    if (!sprite) return;
    const x = (sprite.getData('homeX') as number | undefined) ?? sprite.x;
    sprite.setData('homeX', x);
    scene.tweens.killTweensOf(sprite);
    sprite.x = x;
    scene.tweens.add({ targets: sprite, x: { from: x - 3, to: x + 3 }, duration: 50, yoyo: true, repeat: 2, onComplete: () => sprite.active && (sprite.x = x) });
  };

  const heldSlot = () => services.game.getState().selectedHotbar;

  const swingAt = (placed: PlacedEntity) => {
    const rock = String(placed.entity.properties.rock ?? '');
    const kind = placed.entity.properties.kind;
    if (!isRockKind(kind)) return;
    // online nothing breaks before the server's record of the floor is here, nor twice while it decides
    if (world && !store.serverKept) return void ctx.say(T.cannotBreak);
    if (world?.isBusy(worldKey('mine', rock))) return;
    const slot = heldSlot();
    const itemId = slot === null ? null : (services.game.getState().inventory[slot]?.itemId ?? null);
    const drops = world ? mostRockDrops(kind, floor) : rollRockDrops(kind, floor, deviceDraw());
    const result = farm.run('mineSwing', { floor, rock, slot, drops });
    if (typeof result === 'string') {
      const words: Partial<Record<typeof result, Text>> = { no_pickaxe: T.holdPickaxe, pickaxe_broken: T.pickaxeBroken, bag_full: T.bagFull, tired: T.tired };
      const said = words[result];
      if (said) ctx.say(said);
      services.sound.play('refuse');
      return;
    }
    if (itemId) {
      const ms = playSwing(scene, ctx.player, itemId, ctx.facing.facing);
      if (ms > 0) {
        ctx.frozenUntil = scene.time.now + ms;
        ctx.player.setVelocity(0, 0);
      }
    }
    services.sound.play('rock');
    if (!result.destroyed) {
      shake(placed.sprite);
      if (result.broke) ctx.say(T.pickaxeBroke);
      return;
    }
    if (world) return void askBreak(placed, rock, result.broke);
    broken(placed, result.gained, result.stairsRevealed, result.broke);
  };

  /** The server decides a rock the swing broke: granted, gone already, or kept standing. */
  const askBreak = (placed: PlacedEntity, rock: string, broke: boolean) => {
    void ask('mine', { node: rock, cycle: store.cycleId, floor }).then((reply) => {
      if (!alive) return;
      if (reply?.result === 'granted') {
        const gained = farm.run('mineGranted', { floor, rock, grant: reply });
        return broken(placed, Array.isArray(gained) ? gained : [], reply.stairs === true, broke);
      }
      if (reply?.reason === 'no_rock') {
        store.serverBroke(floor, rock, false);
        return removePlaced(placed);
      }
      store.serverKeptRock(floor, rock);
      shake(placed.sprite);
      ctx.say(reply?.reason === 'no_pickaxe' ? T.needPickaxeInBag : T.cannotBreak);
    });
  };

  /** A rock is gone: dust, its drops a moment later, the stairs if they appeared, and the toast. */
  const broken = (placed: PlacedEntity, gained: readonly Drop[], stairs: boolean, broke: boolean) => {
    removePlaced(placed);
    const from = { x: placed.bounds.x + placed.bounds.w / 2, y: placed.bounds.y };
    scene.time.delayedCall(350, () => {
      if (!alive) return;
      if (gained.length) popDrops(ctx, from, [...gained]);
      services.sound.play('pickup');
    });
    scene.events.emit('game-event', { type: 'break_rock', quantity: 1 });
    if (stairs) {
      showStairs(store.stairsCell(floor));
      ctx.say(T.stairsAppeared);
    }
    const brokeWords = broke ? ` ${t(T.pickaxeBroke)}` : '';
    ctx.say((gained.length ? dropsLine(gained) : t(T.rockBroken)) + brokeWords);
  };

  const useStairs = () => {
    if (floor >= FLOOR_COUNT) return void ctx.say(T.bottom);
    goToFloor(floor + 1, false);
  };

  const addInteractable = (placed: PlacedEntity, use: () => void) => {
    ctx.interactables.set(placed.entity.id, { id: placed.entity.id, bounds: placed.bounds, kind: 'entity', use });
  };

  /** The stairs appear over the broken rock's cell. */
  const showStairs = (cell: { x: number; y: number }) => {
    const e = stairsEntity(cell);
    const box = double(boxRect(e));
    const placed: PlacedEntity = { entity: e, sprite: null, bounds: double(hitboxRect(e)), solid: false, blocker: null };
    ctx.entities.set(e.id, placed);
    addInteractable(placed, useStairs);
    withTexture(scene, 'mine_stairs', artPath('mine_stairs'), () => {
      if (!alive) return;
      const sprite = scene.add.image(box.x + box.w / 2, box.y + box.h / 2, 'mine_stairs').setDisplaySize(box.w, box.h).setAlpha(0);
      sprite.setDepth(sortDepth(box.y + box.h));
      scene.tweens.add({ targets: sprite, alpha: 1, duration: 300 });
      placed.sprite = sprite;
    });
  };

  const liftDialog = () => {
    if (floor <= 1) return ctx.travel('mine');
    services.ui.openDialog({
      speaker: T.lift,
      lines: [T.liftLine(floor)],
      choices: [choice(T.liftUp(floor - 1), mine('up', floor - 1)), choice(T.liftSurface, mine('surface')), choice(T.liftStay, { type: 'close' })],
    });
  };

  const openBox = (placed: PlacedEntity) => {
    if (world) {
      const node = `treasure:${floor}`;
      if (!store.serverKept) return void ctx.say(T.cannotBreak);
      if (world.isBusy(worldKey('treasure', node))) return;
      const refusal = farm.check('mineOreBox', { floor, drops: mostOreBox() });
      if (refusal === 'bag_full') return void ctx.say(T.bagFull);
      if (refusal) return void ctx.say(T.oreBoxOpened);
      void ask('treasure', { node, cycle: store.cycleId, floor }).then((reply) => {
        if (!alive) return;
        if (reply?.result !== 'granted') {
          if (reply?.reason === 'no_treasure') {
            store.openTreasure(floor);
            removePlaced(placed);
          }
          return void ctx.say(reply ? T.oreBoxOpened : T.cannotBreak);
        }
        const got = farm.run('mineOreBox', { floor, drops: [], grant: reply });
        showBox(placed, Array.isArray(got) ? got : []);
      });
      return;
    }
    const drops = rollOreBox(deviceDraw());
    const result = farm.run('mineOreBox', { floor, drops });
    if (result === 'bag_full') return void ctx.say(T.bagFull);
    if (typeof result === 'string') return void ctx.say(T.oreBoxOpened);
    showBox(placed, result);
  };

  const showBox = (placed: PlacedEntity, got: readonly Drop[]) => {
    removePlaced(placed);
    services.sound.play('pickup');
    services.ui.openDialog({ speaker: T.oreBox, lines: [T.oreBoxLine, got.length ? dropsLine(got) : T.oreBoxEmpty] });
  };

  if (onFloor) {
    for (const placed of placedOf('mine_rock')) addInteractable(placed, () => swingAt(placed));
    for (const placed of placedOf('mine_stairs')) addInteractable(placed, useStairs);
    for (const placed of placedOf('mine_exit')) addInteractable(placed, liftDialog);
    for (const placed of placedOf('mine_treasure')) addInteractable(placed, () => openBox(placed));
    // online, a floor whose rocks the server has not listed is asked for again at once
    if (world && !store.floorReady(floor)) goToFloor(floor, false);
    // a new cycle while down here (the night passed): the floor is rebuilt from the new seed
    const cycle = { id: store.cycleId, seed: store.seed };
    cleanUps.push(
      store.subscribe(() => {
        if (store.cycleId === cycle.id && store.seed === cycle.seed) return;
        cycle.id = store.cycleId;
        cycle.seed = store.seed;
        ctx.travel('mine_floor', { floor, message: T.changed });
      }),
    );
  } else if (ctx.mapId === 'mine') {
    for (const placed of [...ctx.entities.values()]) {
      if (placed.entity.type === KEEPER) addInteractable(placed, talkToKeeper);
      else if (placed.entity.type === 'mine_entrance') addInteractable(placed, enter);
    }
  } else {
    // in town the keeper walks with the residents; talking to him there is his talk at the shaft
    scene.events.on(KEEPER_TALK, talkToKeeper);
    cleanUps.push(() => scene.events.off(KEEPER_TALK, talkToKeeper));
  }

  cleanUps.push(
    followRequests(services.ui, 'mine', (next) => {
      switch (next.op) {
        case 'enter':
          return enter();
        case 'floor':
          return goToFloor(next.floor ?? 1, true);
        case 'up':
          return goToFloor(next.floor ?? 1, false);
        case 'surface':
          return ctx.travel('mine');
        case 'menu':
          return keeperMenu();
        case 'info':
          return info();
        case 'reset':
          return resetPrompt();
        case 'reset_confirm':
          return confirmReset();
        case 'chat':
          return startTalk(ctx, KEEPER, { world: true, entityId: 'keeper_01' });
        default:
          return;
      }
    }),
  );

  return {
    destroy() {
      alive = false;
      for (const c of cleanUps.splice(0)) c();
    },
  };
}
