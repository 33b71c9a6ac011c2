// What a load answer replaces on this device. The server's farm wins, except for a farm the server has
// only just made for the same owner on a device that played it locally without the server economy.

import type { FarmLoadAnswer } from '../backend/farmClient';

export interface LoadPlan {
  /** The stored owner is empty or this owner, and this device never sold in its device-only market. */
  sameOwner: boolean;
  /** Keep the plots (and everything else) played locally. */
  keepLocal: boolean;
  plots: 'local' | 'empty' | 'answer';
  /** Time, season offset, house, forest, mine, skills and energy come from the answer. */
  takeAnswerParts: boolean;
  /** Bag and gold: the server's, the starter bag with 500 gold, or the device's. */
  bag: 'answer' | 'starter' | 'local';
  /** With the server's bag: whether the starter kit counts as received. */
  kitReceived: boolean;
  /** The story: kept (decided if need be), a new game, an adopted old farm, or read from the answer. */
  story: 'keep' | 'new' | 'old' | 'answer';
}

export interface LoadContext {
  ownerId: string;
  storedOwner: string;
  deviceSales: boolean;
}

export function loadPlan(answer: Pick<FarmLoadAnswer, 'revision' | 'created' | 'economy'>, context: LoadContext): LoadPlan {
  const sameOwner = (context.storedOwner === '' || context.storedOwner === context.ownerId) && !context.deviceSales;
  const authority = answer.economy.authority;
  if (answer.revision > 0) {
    return { sameOwner, keepLocal: false, plots: 'answer', takeAnswerParts: true, bag: 'answer', kitReceived: true, story: 'answer' };
  }
  const keepLocal = answer.created && sameOwner && !authority;
  return {
    sameOwner,
    keepLocal,
    plots: keepLocal ? 'local' : answer.created ? 'empty' : 'answer',
    takeAnswerParts: !keepLocal,
    bag: authority ? 'answer' : sameOwner ? 'local' : 'starter',
    kitReceived: authority ? !answer.created : false,
    story: keepLocal ? 'keep' : answer.created ? 'new' : 'old',
  };
}
