// A counter shop in the common dialog frame: the buying tabs of the shop (items with their price, a count
// chooser and Buy), and the sell tab with its filters, the day's market, and a "+<payout>g" button a row.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { t, type Text } from '../../common/text';
import { SEASON_NAMES } from '../../model/clock/calendar';
import { RECIPE_BY_SHEET } from '../../model/crafting/recipes';
import { canSellStack } from '../../model/economy/prices';
import { saleMessage } from '../../model/economy/saleMessages';
import { purchaseLimit, sellFilters, shopTabs, shopTakes, type ShopKind } from '../../model/economy/shops';
import { SHOP_TEXTS, SHOP_TITLES, TRADE_TEXTS } from '../../model/economy/texts';
import { itemById } from '../../model/items/catalogue';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { TabStrip } from '../dialog/TabStrip';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';
import { MarketPanel } from './MarketPanel';
import { RanchCounter } from '../ranch/RanchCounter';
import { RANCH_UI } from '../../model/ranch/texts';
import './shop.css';

const SELL_TAB = 'sell';
/** Oliver's animals and buildings: offers that are no bag items. */
const RANCH_TAB = 'ranch_offers';

function Counter({ value, max, onChange, testId }: { value: number; max: number; onChange(n: number): void; testId: string }) {
  return (
    <span class="shop-counter" aria-label={t(SHOP_TEXTS.count)}>
      <button class="wood-button" data-testid={`${testId}-less`} disabled={value <= 1} onClick={() => onChange(Math.max(1, value - 1))}>
        −
      </button>
      <span class="shop-count" data-testid={`${testId}-count`}>
        {value}
      </span>
      <button class="wood-button" data-testid={`${testId}-more`} disabled={value >= max} onClick={() => onChange(Math.min(max, value + 1))}>
        +
      </button>
    </span>
  );
}

export function ShopDialog({ kind }: { kind: ShopKind }) {
  const { game, ui, farm, sound, clocks, economy } = useServices();
  const player = useStore(game);
  const calendar = useStore(clocks.gameCalendar);
  const season = calendar.farmSeason;
  const unlocks = economy?.unlocks() ?? { bait: false, mayTable: false };
  const tabs = useMemo(() => shopTabs(kind, season, unlocks), [kind, season, unlocks.bait, unlocks.mayTable]);
  const [tab, setTab] = useState<string>(tabs[0]!.id);
  const [picked, setPicked] = useState<string | null>(null);
  const [count, setCount] = useState(1);
  const [message, setMessage] = useState<Text | null>(null);
  const close = () => ui.setShop(null);
  useEffect(() => setCount(1), [picked, tab]);

  const allTabs = [...tabs.map((x) => ({ id: x.id, label: x.label })), ...(kind === 'ranch' ? [{ id: RANCH_TAB, label: RANCH_UI.counterTab }] : []), { id: SELL_TAB, label: SHOP_TEXTS.sellTab }];
  const current = tabs.find((x) => x.id === tab);

  const buy = () => {
    if (!farm || !picked) return;
    const result = farm.run('buyItem', { shop: kind, itemId: picked, count, season, unlocks });
    sound.play(typeof result === 'object' && result.bought > 0 ? 'item' : 'refuse');
  };

  return (
    <DialogFrame
      title={t(SHOP_TITLES[kind])}
      onClose={close}
      width={44}
      testId={`shop-${kind}`}
      beside={
        <span class="shop-gold" title={t(SHOP_TEXTS.gold)} data-testid="shop-gold">
          <span class="coin">●</span>
          {player.gold.toLocaleString()} G
        </span>
      }
    >
      <TabStrip
        class="shop-tabs"
        testId="shop-tab"
        tabs={allTabs}
        selected={tab}
        onSelect={(id) => {
          sound.play('click');
          setTab(id);
          setPicked(null);
          setMessage(null);
        }}
      />
      {current && current.note && (
        <p class="shop-note">
          {t(current.note)}
          {current.id === 'furniture' && ` · ${t(SHOP_TEXTS.furnitureResale)}`}
        </p>
      )}
      {tab === RANCH_TAB ? (
        <RanchCounter />
      ) : current ? (
        <BuyTab
          items={current.items}
          picked={picked}
          onPick={(id) => {
            sound.play('click');
            setPicked(id);
          }}
          known={player.unlockedRecipes}
          empty={
            kind === 'general'
              ? [SHOP_TEXTS.emptySeeds(SEASON_NAMES[season]), SHOP_TEXTS.nextSeason]
              : [SHOP_TEXTS.emptyMay, SHOP_TEXTS.furnitureAnywhere]
          }
        />
      ) : (
        <SellTab kind={kind} message={message} onMessage={setMessage} />
      )}
      {current && (
        <div class="shop-foot">
          <span class="shop-pick" data-testid="shop-picked">
            {picked ? `${itemById(picked)?.name ?? picked} · ${(itemById(picked)?.price ?? 0) * count} G` : ''}
          </span>
          {picked && (
            <>
              <Counter value={count} max={purchaseLimit(kind, picked, player.gold)} onChange={setCount} testId="shop-buy" />
              <button class="wood-button primary" data-testid="shop-buy" disabled={!farm} onClick={buy}>
                {t(SHOP_TEXTS.buy)}
              </button>
            </>
          )}
        </div>
      )}
    </DialogFrame>
  );
}

function BuyTab(props: { items: readonly string[]; picked: string | null; onPick(id: string): void; known: readonly string[]; empty: readonly Text[] }) {
  if (props.items.length === 0)
    return (
      <div class="shop-empty" data-testid="shop-empty">
        {props.empty.map((line, i) => (
          <p key={i}>{t(line)}</p>
        ))}
      </div>
    );
  return (
    <div class="shop-grid" data-testid="shop-grid">
      {props.items.map((id) => {
        const item = itemById(id);
        const recipe = RECIPE_BY_SHEET.get(id);
        const known = !!recipe && props.known.includes(recipe.id);
        return (
          <button key={id} class={`shop-card ${props.picked === id ? 'picked' : ''}`} data-testid={`shop-item-${id}`} title={item?.description} onClick={() => props.onPick(id)}>
            <ItemIcon itemId={id} size={32} />
            <span class="shop-card-name">{item?.name ?? id}</span>
            {known ? <span class="shop-known">✔ {t(SHOP_TEXTS.known)}</span> : <span class="price">{item?.price.toLocaleString()} G</span>}
          </button>
        );
      })}
    </div>
  );
}

function SellTab({ kind, message, onMessage }: { kind: ShopKind; message: Text | null; onMessage(m: Text | null): void }) {
  const { game, sound, economy } = useServices();
  const player = useStore(game);
  const filters = useMemo(() => sellFilters(kind), [kind]);
  const [filter, setFilter] = useState(filters[0]!.id);
  const [counts, setCounts] = useState<Record<number, number>>({});
  const market = economy?.market;
  const snapshot = useStore(market ?? emptyMarket);
  const matches = filters.find((f) => f.id === filter)!.matches;
  const rows = player.inventory
    .map((stack, slot) => ({ stack, slot }))
    .filter((row): row is { stack: { itemId: string; quantity: number }; slot: number } => canSellStack(row.stack) && shopTakes(kind, row.stack.itemId));
  const shown = rows.filter((row) => matches(row.stack.itemId));
  const anyEligible = !!market && rows.some((row) => market.quote(row.stack.itemId, 1).eligible);

  const sell = async (slot: number, itemId: string, n: number, payout: number) => {
    if (!market) return;
    const result = await market.sell(slot, n, payout);
    sound.play(result.result === 'sold' ? 'item' : 'refuse');
    onMessage(saleMessage(result, itemId, n, payout));
    setCounts((c) => ({ ...c, [slot]: 1 }));
  };

  return (
    <div class="shop-sell">
      {filters.length > 1 && (
        <TabStrip class="shop-filters" testId="shop-filter" tabs={filters.map((f) => ({ id: f.id, label: f.label }))} selected={filter} onSelect={setFilter} />
      )}
      {anyEligible && market && <MarketPanel snapshot={snapshot} now={() => Date.now()} />}
      {shown.length === 0 ? (
        <p class="shop-empty" data-testid="shop-nothing">
          {t(TRADE_TEXTS.nothingToSell)}
        </p>
      ) : (
        <ul class="sell-list" data-testid="sell-list">
          {shown.map(({ stack, slot }) => {
            const n = Math.min(stack.quantity, counts[slot] ?? 1);
            const payout = market ? market.quote(stack.itemId, n).payout : 0;
            return (
              <li key={slot} class="sell-row" data-testid={`sell-row-${stack.itemId}`}>
                <ItemIcon itemId={stack.itemId} size={28} />
                <span class="sell-name">
                  {itemById(stack.itemId)?.name ?? stack.itemId} <span class="muted">×{stack.quantity}</span>
                </span>
                <Counter value={n} max={stack.quantity} onChange={(v) => setCounts((c) => ({ ...c, [slot]: v }))} testId={`sell-${stack.itemId}`} />
                <button
                  class="wood-button primary sell-button"
                  data-testid={`sell-${stack.itemId}`}
                  disabled={!market || snapshot.busy}
                  onClick={() => void sell(slot, stack.itemId, n, payout)}
                >
                  +{payout.toLocaleString()}g
                </button>
              </li>
            );
          })}
        </ul>
      )}
      {message && (
        <p class="shop-message" data-testid="shop-message">
          {t(message)}
        </p>
      )}
    </div>
  );
}

/** Read when no market is wired (a test without one): nothing sells. */
const emptyMarket = {
  getSnapshot: () => EMPTY_SNAPSHOT,
  subscribe: () => () => undefined,
};
const EMPTY_SNAPSHOT = Object.freeze({ usage: 0, tiers: [], rate: 100, nextThreshold: null, resetAtMs: 0, source: 'server', availability: 'offline', busy: false }) as never;
