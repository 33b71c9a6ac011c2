// One planner per town map file, built on the town's walk grid (the residents' own pictures left out)
// and kept until the program closes.
import type { MapFile } from '../../model/maps/types';
import { TownPlanner } from '../../model/residents/planner';
import { adjustShopkeepers } from '../maps/shopkeepers';
import { buildWalkGrid, isOpen, nearestOpen, route } from '../maps/walkGrid';

const planners = new WeakMap<MapFile, TownPlanner>();

export function townPlanner(map: MapFile): TownPlanner {
  const known = planners.get(map);
  if (known) return known;
  const grid = buildWalkGrid(map, adjustShopkeepers('town', map.entities));
  const planner = new TownPlanner({
    isOpen: (t) => isOpen(grid, t.x, t.y),
    nearestOpen: (t) => nearestOpen(grid, t),
    route: (from, to) => route(grid, from, to),
  });
  planners.set(map, planner);
  return planner;
}
