// Going to a mine floor while the server keeps the mine: ask for the floor (the server's record is adopted
// from every answer), and when the server has not listed its rocks yet send the floor's generated cells and
// ask again. The floor is entered only on `ok`.
import type { WorldPort } from '../rules/worldPort';
import type { MineStore } from './MineStore';

export type FloorAnswer = 'ok' | 'not_reached' | 'reset_unpaid' | 'refused';

export async function askForFloor(port: Pick<WorldPort, 'mineFloor'>, mine: MineStore, day: number, floor: number): Promise<FloorAnswer> {
  if (!port.mineFloor) return 'refused';
  let answer = await port.mineFloor(day, floor, null).catch(() => null);
  if (answer?.mine !== undefined) mine.adoptServer(answer.mine);
  if (answer?.result === 'refused' && answer.reason === 'need_nodes') {
    answer = await port.mineFloor(day, floor, mine.layoutCells(floor)).catch(() => null);
    if (answer?.mine !== undefined) mine.adoptServer(answer.mine);
  }
  if (answer?.result === 'ok') return mine.floorReady(floor) ? 'ok' : 'refused';
  return answer?.reason === 'not_reached' || answer?.reason === 'reset_unpaid' ? answer.reason : 'refused';
}
