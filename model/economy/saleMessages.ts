// The line the sell list shows after a press, for each answer of the market.
import type { Text } from '../../common/text';
import { itemName } from '../rules/itemNames';
import type { SaleResult } from './MarketStore';
import { TRADE_TEXTS } from './texts';

export function saleMessage(result: SaleResult, itemId: string, count: number, shownPayout: number): Text {
  switch (result.result) {
    case 'sold': {
      const line = TRADE_TEXTS.soldLine(itemName(result.itemId), result.quantity, result.payout);
      return result.recovered ? TRADE_TEXTS.recovered(line) : line;
    }
    case 'price_changed':
      return TRADE_TEXTS.priceChanged(itemName(itemId), count, result.payout, shownPayout);
    case 'refused':
      if (result.reason === 'banned') return TRADE_TEXTS.banned;
      if (result.reason === 'unsellable') return TRADE_TEXTS.unsellable;
      if (result.reason === 'busy') return TRADE_TEXTS.failed;
      return TRADE_TEXTS.changed;
    case 'unavailable':
      return result.reason === 'misconfigured' ? TRADE_TEXTS.misconfigured : TRADE_TEXTS.unavailable;
    case 'error':
      return TRADE_TEXTS.failed;
  }
}
