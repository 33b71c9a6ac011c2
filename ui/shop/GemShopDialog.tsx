// The gem shop in the common dialog frame: the server's offers with their gem price, the gem balance, and Buy.
// The server sells into the saved farm and answers the new bag; without the server nothing can be bought.
import { useEffect, useState } from 'preact/hooks';
import { t, type Text } from '../../common/text';
import { GEM_SHOP_TEXTS, type GemOffer } from '../../model/economy/gems';
import { itemName } from '../../model/rules/itemNames';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';
import { useOptionalStore } from '../stations/optionalStore';
import './shop.css';

const offerName = (offer: GemOffer): Text => offer.label ?? itemName(offer.itemId ?? offer.productId);

export function GemShopDialog() {
  const { ui, sound, economy, game } = useServices();
  useStore(game);
  const market = useOptionalStore(economy?.market ?? null);
  const gems = economy?.gems ?? null;
  // the market store follows the connection: the shop sells only while the farm is online
  const online = !!gems && market !== null && economy?.market.currentMode === 'server';
  const [offers, setOffers] = useState<GemOffer[] | null>(null);
  const [balance, setBalance] = useState<number | null>(null);
  const [picked, setPicked] = useState<string | null>(null);
  const [message, setMessage] = useState<Text | null>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    if (!online || !gems) return;
    let live = true;
    void gems.catalog().then((list) => live && setOffers(list));
    void gems.balance().then((gemsLeft) => live && setBalance(gemsLeft));
    return () => {
      live = false;
    };
  }, [online, gems]);

  const offer = offers?.find((o) => o.productId === picked) ?? null;
  const buy = async () => {
    if (!offer) return;
    if (!online || !gems) return setMessage(GEM_SHOP_TEXTS.refusals.offline);
    setBusy(true);
    const answer = await gems.buy(offer.productId);
    setBusy(false);
    if (!answer.ok) {
      sound.play('refuse');
      setMessage(GEM_SHOP_TEXTS.refusals[answer.reason]);
      return;
    }
    sound.play('item');
    setBalance(answer.balance);
    setMessage(GEM_SHOP_TEXTS.bought(itemName(answer.itemId), answer.quantity));
  };

  return (
    <DialogFrame
      title={t(GEM_SHOP_TEXTS.title)}
      onClose={() => ui.setGemShopOpen(false)}
      width={40}
      testId="gem-shop"
      beside={
        <span class="shop-gold" title={t(GEM_SHOP_TEXTS.gems)} data-testid="gem-balance">
          💎 {balance === null ? '–' : balance}
        </span>
      }
    >
      {!online ? (
        <p class="market-status offline" data-testid="gem-offline">
          {t(GEM_SHOP_TEXTS.refusals.offline)}
        </p>
      ) : offers === null ? (
        <p class="shop-empty">{t(GEM_SHOP_TEXTS.loading)}</p>
      ) : offers.length === 0 ? (
        <div class="shop-empty" data-testid="gem-empty">
          <p>{t(GEM_SHOP_TEXTS.empty)}</p>
        </div>
      ) : (
        <div class="shop-grid">
          {offers.map((o) => (
            <button
              key={o.productId}
              class={`shop-card ${picked === o.productId ? 'picked' : ''}`}
              data-testid={`gem-item-${o.productId}`}
              onClick={() => {
                sound.play('click');
                setPicked(o.productId);
                setMessage(null);
              }}
            >
              <ItemIcon itemId={o.itemId ?? o.productId} size={32} />
              <span class="shop-card-name">
                {t(offerName(o))}
                {o.quantity > 1 ? ` ×${o.quantity}` : ''}
              </span>
              <span class="price">💎 {o.priceGems}</span>
            </button>
          ))}
        </div>
      )}
      {online && (
        <div class="shop-foot">
          <span class="shop-pick">{offer ? `${t(offerName(offer))} · 💎 ${offer.priceGems}` : ''}</span>
          {offer && (
            <button class="wood-button primary" data-testid="gem-buy" disabled={busy} onClick={() => void buy()}>
              {t(GEM_SHOP_TEXTS.buy)}
            </button>
          )}
        </div>
      )}
      {message && (
        <p class="shop-message" data-testid="gem-message">
          {t(message)}
        </p>
      )}
    </DialogFrame>
  );
}
