// The one scene the player walks in. It loads the map, builds it, then wires the bindings in order; each
// binding cleans up after itself when the scene shuts down. A map change restarts the scene.
import Phaser from 'phaser';
import { text, t } from '../../common/text';
import { forestPresent } from '../../model/forest/forestPresence';
import { MAP_CATALOGUE, TILESETS, type MapId } from '../maps/catalogue';
import { mapGround } from '../maps/ground';
import { adjustShopkeepers } from '../maps/shopkeepers';
import { withStoryPeople } from '../maps/storyEntities';
import { chooseStartMap } from '../maps/startMap';
import type { MapEntity, MapFile } from '../../model/maps/types';
import { arrivalSpot } from './arrival';
import type { Binding } from './binding';
import { bindCamera } from './bindings/camera';
import { bindClockNotices } from './bindings/clockNotices';
import { bindCulling } from './bindings/culling';
import { bindEntityTalk } from './bindings/entityTalk';
import { bindFarmPlots } from './bindings/farmPlots';
import { bindForest } from './bindings/forest';
import { bindGroundItems } from './bindings/groundItems';
import { bindGrowthPotion } from './bindings/growthPotion';
import { bindGuideArrow } from './bindings/guideArrow';
import { bindHouseWelcome } from './bindings/houseWelcome';
import { bindLitter } from './bindings/litter';
import { bindResidents, type ResidentsBinding } from './bindings/residents';
import { bindResidentTalk } from './bindings/residentTalk';
import { bindRest } from './bindings/rest';
import { bindSeats } from './bindings/seats';
import { bindStory } from './bindings/story';
import { bindStations } from './bindings/stations';
import { bindMailbox } from './bindings/mailbox';
import { bindLocationMemory } from './bindings/locationMemory';
import { buildMapView } from './bindings/mapView';
import { bindMovement } from './bindings/movement';
import { createPlayer } from './bindings/player';
import { bindPlaceBanners } from './bindings/placeBanners';
import { bindPortals } from './bindings/portals';
import { bindTapWalk } from './bindings/tapWalk';
import { bindTownMapFeed } from './bindings/townMapFeed';
import { bindFishing } from './bindings/fishing';
import { bindUse } from './bindings/use';
import { bindWardrobe } from './bindings/wardrobe';
import { bindWeather, mapSeason, type WeatherBinding } from './bindings/weather';
import { bindTrees } from './bindings/trees';
import { currentQualityPreset } from '../quality/quality';
import { bindWeatherReport } from './bindings/weatherReport';
import { bindShopCounters } from './bindings/shopCounters';
import { bindMine } from './bindings/mine';
import { bindRanchView } from './bindings/ranchView';
import { bindAnimalPen } from './bindings/animalPen';
import { prepareFloor } from '../mine/prepareFloor';
import { strikeLitter } from './bindings/strikeLitter';
import { FADE_MAP_MS, TILE } from './constants';
import { feetOf, type SceneContext, type SceneStart } from './context';
import { entityArt, type ArtContext } from './entityArt';
import { START_FACING } from './facing';
import { buildPlayerTexture, queuePlayerLayers } from './playerSheet';
import { returnSpots, session } from './returnSpots';
import { SERVICES_KEY, type WorldServices } from './services';

export const MAP_SCENE_KEY = 'MapScene';
const HOUSE_ROOM = { key: 'house_room', path: '/assets/house/house_room.webp' };
const MAP_LOAD_FAILED = text('โหลดแผนที่ไม่สำเร็จ: ', 'Could not load map: ');

export class MapScene extends Phaser.Scene {
  private startData: SceneStart = {};
  private bindings: Binding[] = [];
  private ctx: SceneContext | null = null;
  private residents: ResidentsBinding | null = null;
  private weatherView: WeatherBinding | null = null;

  constructor() {
    super({ key: MAP_SCENE_KEY });
  }

  get services(): WorldServices {
    return this.registry.get(SERVICES_KEY) as WorldServices;
  }

  /** The town's residents as drawn (for tests and tools). */
  get people(): ResidentsBinding | null {
    return this.residents;
  }

  /** The map's light and weather as drawn (for tests and tools). */
  get weather(): WeatherBinding | null {
    return this.weatherView;
  }

  /** The running map's shared state (for tests and tools). */
  get context(): SceneContext | null {
    return this.ctx;
  }

  init(data: SceneStart): void {
    this.startData = data ?? {};
    this.bindings = [];
    this.ctx = null;
    this.residents = null;
    this.weatherView = null;
  }

  preload(): void {
    const bar = this.loadingBar();
    this.load.on('progress', bar.set);
    this.load.once('complete', () => {
      this.load.off('progress', bar.set);
      bar.done();
    });
    this.load.on('loaderror', (file: Phaser.Loader.File) => console.error(`[MapScene] failed to load "${file.key}" from ${file.url}`));
    for (const row of Object.values(MAP_CATALOGUE)) if (row.file && !this.cache.json.exists(row.cacheKey)) this.load.json(row.cacheKey, row.file);
    for (const set of Object.values(TILESETS)) if (set.image && !this.textures.exists(set.name)) this.load.image(set.name, set.image);
    if (!this.textures.exists(HOUSE_ROOM.key)) this.load.image(HOUSE_ROOM.key, HOUSE_ROOM.path);
    queuePlayerLayers(this, this.services.game.getState().character);
  }

  create(): void {
    const services = this.services;
    const state = services.game.getState();
    const choice = chooseStartMap(this.startData, {
      lastLocation: state.lastLocation,
      receivedFarmKit: state.receivedFarmKit,
      visiting: false,
      building: (id) => {
        const b = services.ranch?.building(id);
        return b && { type: b.type, complete: b.state === 'complete' };
      },
    });
    const mapId = choice.mapId;
    const descriptor = MAP_CATALOGUE[mapId];
    const map = mapId === 'mine_floor' ? this.mineFloor(choice.floor) : (this.cache.json.get(descriptor.cacheKey) as MapFile | undefined);
    if (!map) {
      this.add.text(16, 16, t(MAP_LOAD_FAILED) + (descriptor.file ?? mapId), { color: '#ff6b6b', fontSize: '36px' }).setScrollFactor(0);
      return;
    }
    const entities = this.placedEntities(mapId, map);
    const art = this.artContext(mapId);
    let queued = 0;
    for (const e of entities) {
      const a = entityArt(e, art);
      if (a && !this.textures.exists(a.key)) {
        this.load.image(a.key, a.path);
        queued++;
      }
    }
    const build = () => this.build(mapId, map, entities, art, choice.spawn, choice.message);
    if (queued === 0) build();
    else {
      this.load.once('complete', build);
      this.load.start();
    }
  }

  /** A mine floor is generated, not loaded: none without the mine's record. */
  private mineFloor(floor: number): MapFile | undefined {
    const mine = this.services.mine;
    if (!mine) return undefined;
    const prepared = prepareFloor(mine, floor, this.services.clocks.farmClock.dayIndex);
    this.startData = { ...this.startData, floor: prepared.floor };
    return prepared.map;
  }

  override update(time: number, delta: number): void {
    for (const b of this.bindings) b.update?.(time, delta);
  }

  private artContext(mapId: MapId): ArtContext {
    const season = mapSeason(this.services.clocks, mapId);
    return { season, houseTheme: this.services.game.getState().houseTheme };
  }

  /** The map's entities after the filters: shopkeepers, today's forest rocks and pebbles, cleared farm plants. */
  private placedEntities(mapId: MapId, map: MapFile): MapEntity[] {
    const farm = this.services.farm;
    const day = this.services.clocks.farmClock.dayIndex;
    return withStoryPeople(mapId, adjustShopkeepers(mapId, map.entities)).filter((e) => {
      if (mapId === 'forest' && (e.type === 'forest_rock' || e.type === 'forest_pebbles')) return forestPresent(e.type, e.id, day);
      if (mapId === 'world' && (e.type === 'tree' || e.type === 'bush') && farm?.forest.isCleared(e.id)) return false;
      return true;
    });
  }

  private build(mapId: MapId, map: MapFile, entities: MapEntity[], art: ArtContext, spawn: { x: number; y: number } | undefined, message?: SceneStart['message']): void {
    const services = this.services;
    const view = buildMapView({
      scene: this,
      mapId,
      map,
      entities,
      art,
      tilesetName: MAP_CATALOGUE[mapId].tileset,
      roomPicture: mapId === 'house' ? HOUSE_ROOM.key : null,
    });
    this.bindings.push(view);
    const size = buildPlayerTexture(this, services.game.getState().character);
    const spawnEntity = map.entities.find((e) => e.type === 'player_spawn');
    const feet = spawn ?? (spawnEntity ? { x: (spawnEntity.x + spawnEntity.width / 2) * 2, y: (spawnEntity.y + spawnEntity.height) * 2 } : { x: map.tileSize, y: map.tileSize * 2 });
    const blocking = view.layers.filter((_l, i) => map.layers[i]?.isCollision || map.layers[i]?.collisionTiles?.length);
    const player = createPlayer(this, feet, size, [...blocking, view.blockers]);
    this.bindings.push(player);

    const ctx: SceneContext = {
      scene: this,
      services,
      mapId,
      map,
      start: this.startData,
      worldWidth: map.width * map.tileSize * 2,
      worldHeight: map.height * map.tileSize * 2,
      ground: mapGround(map, entities),
      portals: view.portals,
      entities: view.entities,
      interactables: new Map(),
      blockers: view.blockers,
      occupied: new Set(),
      player: player.sprite,
      facing: { ...START_FACING },
      travelling: false,
      portalArmed: false,
      readyAt: 0,
      frozenUntil: 0,
      paused: false,
      seat: null,
      standUp: () => undefined,
      tapDirection: null,
      inputDirection: { x: 0, y: 0 },
      travel: (to, extra) => this.travel(to, extra),
      say: (m) => services.ui.showToast(m),
    };
    this.ctx = ctx;
    services.game.setIndoors(mapId === 'house');

    const movement = bindMovement(ctx);
    const portals = bindPortals(ctx);
    const fishing = bindFishing(ctx);
    const use = bindUse(ctx, portals, () => tapWalk.takeAim(), fishing);
    const tapWalk = bindTapWalk(ctx, () => use.perform(), () => fishing.active);
    const residents = bindResidents(ctx, tapWalk);
    this.residents = residents;
    this.bindings.push(
      bindCulling(ctx),
      movement,
      fishing,
      bindCamera(ctx),
      portals,
      tapWalk,
      bindRest(ctx),
      bindSeats(ctx),
      bindHouseWelcome(ctx),
      bindEntityTalk(ctx),
      bindWeatherReport(ctx),
      bindFarmPlots(ctx),
      bindLitter(ctx, (piece) => strikeLitter(ctx, piece)),
      bindForest(ctx),
      use,
      bindGroundItems(ctx),
      bindLocationMemory(ctx),
      bindClockNotices(ctx),
      bindWardrobe(ctx),
      bindStations(ctx),
      bindMailbox(ctx),
      bindGrowthPotion(ctx),
      bindShopCounters(ctx),
      bindPlaceBanners(ctx),
      bindGuideArrow(ctx),
      residents,
      bindResidentTalk(ctx),
      bindTownMapFeed(ctx, residents),
      bindMine(ctx),
      bindRanchView(ctx),
      bindAnimalPen(ctx),
      bindStory(ctx, residents),
    );
    // the quality level in force when the map opens holds until the next one
    const quality = currentQualityPreset(services.game.getState().settings.quality);
    this.bindings.push(bindTrees(ctx, quality));
    // last: its screen layer must see every object the others made
    this.weatherView = bindWeather(ctx, quality);
    this.bindings.push(this.weatherView);

    let cleaned = false;
    const cleanUp = () => {
      if (cleaned) return;
      cleaned = true;
      for (const b of this.bindings.splice(0).reverse()) {
        try {
          b.destroy();
        } catch (error) {
          console.error('[MapScene] a binding failed to clean up', error);
        }
      }
    };
    this.events.once(Phaser.Scenes.Events.SHUTDOWN, cleanUp);
    this.events.once(Phaser.Scenes.Events.DESTROY, cleanUp);

    if (message) services.ui.showToast(message);
    this.cameras.main.fadeIn(FADE_MAP_MS, 0, 0, 0);
    this.game.events.emit('map-ready', mapId);
  }

  /** Goes to another map: remembers the return spot, fades out and restarts on the destination. */
  travel(to: MapId, extra: Partial<SceneStart> = {}): void {
    const ctx = this.ctx;
    if (!ctx || ctx.travelling) return;
    ctx.travelling = true;
    const feet = feetOf(ctx);
    returnSpots.set(ctx.mapId, feet);
    if (to === 'mayor_room') session.mayorStair = feet.x < ctx.worldWidth / 2 ? 'left' : 'right';
    const spawn = arrivalSpot({ from: ctx.mapId, to, returnSpots, mayorStair: session.mayorStair });
    ctx.player.setVelocity(0, 0);
    ctx.services.ui.setVirtualInput(0, 0);
    this.cameras.main.fadeOut(FADE_MAP_MS, 0, 0, 0);
    this.cameras.main.once(Phaser.Cameras.Scene2D.Events.FADE_OUT_COMPLETE, () => {
      const data: SceneStart = { ...extra, mapId: to };
      if (spawn) data.spawn = spawn;
      this.scene.restart(data);
    });
  }

  private loadingBar(): { set: (p: number) => void; done: () => void } {
    const { width, height } = this.scale;
    const w = width / 3;
    const frame = this.add.rectangle(width / 2, height / 2, w + 18, 42).setStrokeStyle(6, 0xf3ead2).setScrollFactor(0);
    const fill = this.add.rectangle(width / 2 - w / 2, height / 2, 0, 24, 0xf7c948).setOrigin(0, 0.5).setScrollFactor(0);
    return {
      set: (p) => fill.setSize(w * p, 24),
      done: () => {
        frame.destroy();
        fill.destroy();
      },
    };
  }
}

export const TILE_WORLD = TILE;
