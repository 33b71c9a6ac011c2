// A coin machine in the common dialog frame: its offers with their coin price (owned clothes marked), the
// daily-coin balance, and Trade. Clothes become owned; a decoration goes into the bag and on to the
// furniture box. Without the server nothing can be traded.
import { useEffect, useState } from 'preact/hooks';
import { getLanguage, t, type Text } from '../../common/text';
import { itemLabel, wardrobeItem } from '../../model/character/catalogue';
import { COIN_MACHINE_TEXTS, machineOffers, type CoinMachine } from '../../model/economy/coinMachines';
import { fitsInBag } from '../../model/inventory/bag';
import { itemById } from '../../model/items/catalogue';
import { itemName } from '../../model/rules/itemNames';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';
import './shop.css';

export function CoinMachineDialog({ machine }: { machine: CoinMachine }) {
  const { game, ui, farm, sound, economy } = useServices();
  const player = useStore(game);
  const coins = economy?.coins ?? null;
  const [balance, setBalance] = useState<number | null>(null);
  const [picked, setPicked] = useState<string | null>(null);
  const [message, setMessage] = useState<Text | null>(null);
  const [busy, setBusy] = useState(false);
  const offers = machineOffers(machine);
  const language = getLanguage();

  useEffect(() => {
    void coins?.balance().then(setBalance);
  }, [coins]);

  const offer = offers.find((o) => o.itemId === picked);
  const trade = async () => {
    if (!offer) return;
    if (!coins || !farm) return setMessage(COIN_MACHINE_TEXTS.offline);
    if (offer.kind === 'decoration' && !fitsInBag(player.inventory, offer.itemId, 1)) return setMessage(COIN_MACHINE_TEXTS.bagFull);
    setBusy(true);
    const answer = await coins.buy(offer.itemId);
    setBusy(false);
    if (!answer.ok) {
      sound.play('refuse');
      if (answer.reason === 'already_owned') game.addOwnedClothing(offer.itemId);
      setMessage(
        { not_enough_coins: COIN_MACHINE_TEXTS.notEnough, already_owned: COIN_MACHINE_TEXTS.owned, offline: COIN_MACHINE_TEXTS.offline, unknown_item: COIN_MACHINE_TEXTS.failed, failed: COIN_MACHINE_TEXTS.failed }[answer.reason],
      );
      return;
    }
    sound.play('item');
    setBalance(answer.balance);
    if (offer.kind === 'clothing') {
      game.addOwnedClothing(offer.itemId);
      const item = wardrobeItem(offer.itemId);
      setMessage(COIN_MACHINE_TEXTS.gotClothes(item ? itemLabel(item, language) : offer.itemId));
    } else {
      if (answer.grant) farm.takeCoinGrant(answer.grant, offer.itemId);
      setMessage(COIN_MACHINE_TEXTS.got(itemName(offer.itemId)));
    }
  };

  return (
    <DialogFrame
      title={t(COIN_MACHINE_TEXTS.titles[machine])}
      onClose={() => ui.setShop(null)}
      width={44}
      testId={`coin-machine-${machine}`}
      beside={
        <span class="shop-gold" title={t(COIN_MACHINE_TEXTS.coins)} data-testid="coin-balance">
          🪙 {balance === null ? '–' : balance}
        </span>
      }
    >
      {!coins && (
        <p class="market-status offline" data-testid="coin-offline">
          {t(COIN_MACHINE_TEXTS.offline)}
        </p>
      )}
      <div class="shop-grid">
        {offers.map((o) => {
          const clothing = o.kind === 'clothing' ? wardrobeItem(o.itemId) : undefined;
          const owned = o.kind === 'clothing' && player.ownedClothes.includes(o.itemId);
          return (
            <button key={o.itemId} class={`shop-card ${picked === o.itemId ? 'picked' : ''}`} data-testid={`coin-item-${o.itemId}`} onClick={() => setPicked(o.itemId)}>
              {clothing ? <img class="wear-icon" src={clothing.icon} alt="" width={32} height={32} draggable={false} /> : <ItemIcon itemId={o.itemId} size={32} />}
              <span class="shop-card-name">{clothing ? itemLabel(clothing, language) : (itemById(o.itemId)?.name ?? o.itemId)}</span>
              {owned ? <span class="shop-known">✔ {t(COIN_MACHINE_TEXTS.owned)}</span> : <span class="price">🪙 {o.coins}</span>}
            </button>
          );
        })}
      </div>
      <div class="shop-foot">
        <span class="shop-pick">{offer ? `${offer.kind === 'clothing' ? itemLabel(wardrobeItem(offer.itemId)!, language) : itemById(offer.itemId)?.name} · 🪙 ${offer.coins}` : ''}</span>
        {offer && (
          <button class="wood-button primary" data-testid="coin-trade" disabled={!coins || busy || (balance !== null && balance < offer.coins)} onClick={() => void trade()}>
            {t(COIN_MACHINE_TEXTS.exchange)}
          </button>
        )}
      </div>
      {message && (
        <p class="shop-message" data-testid="coin-message">
          {t(message)}
        </p>
      )}
    </DialogFrame>
  );
}
