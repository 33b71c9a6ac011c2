// Choosing the map at scene start, from the start data and the saved last location.
import { text, type Text } from '../../common/text';
import { isBuildingInterior, isMapId, type MapId } from './catalogue';

export interface LastLocation {
  mapId: string;
  /** Feet in map pixels. */
  x: number;
  y: number;
  floor?: number;
}

export interface StartData {
  mapId?: string;
  /** Feet in world pixels. */
  spawn?: { x: number; y: number };
  floor?: number;
  message?: Text;
  buildingId?: string;
}

export interface StartContext {
  lastLocation?: LastLocation | null;
  /** Whether the player has received the starter kit. */
  receivedFarmKit: boolean;
  visiting: boolean;
  /** The building with this id, when it exists. */
  building(id: string): { type: string; complete: boolean } | undefined;
}

export interface StartChoice {
  mapId: MapId;
  spawn?: { x: number; y: number };
  floor: number;
  message?: Text;
  /** An active visit must end (any map but the friend's farm). */
  endVisit: boolean;
}

export const WALKED_HOME = text('คุณเดินกลับจากเมืองมานอนที่เตียงของตัวเอง', 'You walked home from town and rested in your own bed.');

export const INTERIOR_OF_BUILDING: Readonly<Record<string, MapId>> = Object.freeze({
  chicken_coop: 'coop_interior',
  barn: 'barn_interior',
  plant_breeding_house: 'plant_house_interior',
});

const MAX_FLOOR = 20;

function fromLastLocation(last: LastLocation | null | undefined): Omit<StartChoice, 'endVisit' | 'floor'> & { floor?: number } | undefined {
  if (!last || !isMapId(last.mapId)) return undefined;
  const id = last.mapId;
  if (id === 'friend_farm') return { mapId: 'world' };
  if (id === 'town') return { mapId: 'house', message: WALKED_HOME };
  if (isBuildingInterior(id)) return { mapId: 'world' };
  if (id === 'mine_floor') {
    const f = last.floor;
    if (typeof f !== 'number' || !Number.isInteger(f) || f < 1 || f > MAX_FLOOR) return undefined;
  }
  const spawn = Number.isFinite(last.x) && Number.isFinite(last.y) ? { x: last.x * 2, y: last.y * 2 } : undefined;
  return { mapId: id, spawn, floor: last.floor };
}

export function chooseStartMap(data: StartData, ctx: StartContext): StartChoice {
  const named = isMapId(data.mapId) ? data.mapId : undefined;
  const last = named ? undefined : fromLastLocation(ctx.lastLocation);
  let mapId: MapId = named ?? last?.mapId ?? (ctx.receivedFarmKit ? 'world' : 'house');
  let spawn = named ? data.spawn : last?.spawn;
  const message = data.message ?? last?.message;

  if (mapId === 'friend_farm' && !ctx.visiting) {
    mapId = 'world';
    spawn = undefined;
  }
  if (isBuildingInterior(mapId)) {
    const b = data.buildingId ? ctx.building(data.buildingId) : undefined;
    if (!b || !b.complete || INTERIOR_OF_BUILDING[b.type] !== mapId) {
      mapId = 'world';
      spawn = undefined;
    }
  }
  const rawFloor = data.floor ?? last?.floor ?? 1;
  const floor = Math.min(MAX_FLOOR, Math.max(1, Number.isFinite(rawFloor) ? Math.floor(rawFloor) : 1));
  const choice: StartChoice = { mapId, floor, endVisit: ctx.visiting && mapId !== 'friend_farm' };
  if (spawn) choice.spawn = spawn;
  if (message) choice.message = message;
  return choice;
}
