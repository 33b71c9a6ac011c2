// What the map scene does before it builds a mine floor: the cycle is brought up to today, the player
// arrives on the floor, and the floor's map is made from the layout and the saved damage.
import type { MapFile } from '../../model/maps/types';
import type { MineStore } from '../../model/mine/MineStore';
import { clampFloor } from '../../model/mine/tables';
import { buildFloorMap } from './floorMap';

export function prepareFloor(mine: MineStore, rawFloor: number, today: number): { floor: number; map: MapFile } {
  const floor = clampFloor(rawFloor);
  mine.ensureCycle(today);
  mine.arriveAt(floor);
  const layout = mine.layout(floor);
  const { map } = buildFloorMap(layout, mine.floorState(floor), mine.stairsCell(floor), (rock) => mine.rockHp(floor, rock.id));
  return { floor, map };
}
