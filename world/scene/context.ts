// The per-map state the bindings share. Made fresh at every scene start; only returnSpots survive.
import type Phaser from 'phaser';
import type { Text } from '../../common/text';
import type { MapId } from '../maps/catalogue';
import type { Ground } from '../maps/ground';
import type { MapEntity, MapFile, Rect } from '../../model/maps/types';
import type { FacingState } from './facing';
import type { WorldServices } from './services';

export interface SceneStart {
  mapId?: string;
  /** Feet in world pixels. */
  spawn?: { x: number; y: number };
  floor?: number;
  message?: Text;
  buildingId?: string;
  wakeAtBed?: boolean;
}

export type PortalKind = 'warp' | 'enter' | 'exit';

export interface Portal {
  id: string;
  kind: PortalKind;
  /** Destination map. */
  to: MapId;
  /** Rectangle in world pixels. */
  rect: Rect;
  /** Door tiles as "x,y" keys (tile coordinates are the same in map and world units). */
  doors: ReadonlySet<string>;
}

export interface PlacedEntity {
  entity: MapEntity;
  sprite: Phaser.GameObjects.Image | null;
  /** Hitbox in world pixels. */
  bounds: Rect;
  solid: boolean;
  /** The zone that blocks the player, for solid entities. */
  blocker: Phaser.GameObjects.Zone | null;
}

export interface Interactable {
  id: string;
  /** World rectangle the aim probe must meet. */
  bounds: Rect;
  /** A seat to sit on, a tree an axe fells, a wild cherry bush, or anything else with a handler. */
  kind: 'seat' | 'choppable' | 'cherry' | 'entity';
  use(): void;
}

export interface SceneContext {
  scene: Phaser.Scene;
  services: WorldServices;
  mapId: MapId;
  map: MapFile;
  start: SceneStart;
  worldWidth: number;
  worldHeight: number;
  ground: Ground;
  portals: Portal[];
  entities: Map<string, PlacedEntity>;
  /** What the Use action can target, by id. */
  interactables: Map<string, Interactable>;
  /** Solid things the player collides with; bindings add and remove zones. */
  blockers: Phaser.Physics.Arcade.StaticGroup;
  /** Tiles covered by placed things (litter), as "x,y"; the hoe cannot till them. */
  occupied: Set<string>;
  player: Phaser.Types.Physics.Arcade.SpriteWithDynamicBody;
  facing: FacingState;
  travelling: boolean;
  /** Armed once the player stood on a tile that is no door tile. */
  portalArmed: boolean;
  /** Scene time before which no new action is taken. */
  readyAt: number;
  /** A tool's timed swing freezes movement until then (scene time). */
  frozenUntil: number;
  paused: boolean;
  /** Sitting on a chair: where the player stands up to. */
  seat: { standAt: { x: number; y: number } } | null;
  /** Stands a seated player up (set by the seats binding). */
  standUp(): void;
  /** Set by the tap-walk binding; read by movement when no key or stick is held. */
  tapDirection: { x: number; y: number } | null;
  /** Last keyboard or stick direction (before the tap plan). */
  inputDirection: { x: number; y: number };
  travel(to: MapId, extra?: Partial<SceneStart>): void;
  say(message: Text | string): void;
}

/** The feet point: bottom centre of the body. */
export function feetOf(ctx: Pick<SceneContext, 'player'>): { x: number; y: number } {
  const body = ctx.player.body;
  return { x: body.center.x, y: body.bottom };
}

/** The tile under a world point. */
export const tileAt = (x: number, y: number, tile = 64): { x: number; y: number } => ({ x: Math.floor(x / tile), y: Math.floor(y / tile) });
