// The clothing shop: the category tabs, the items with a gold price for the character's gender (owned
// ones marked), a figure trying the picked item on, and one button that buys, wears or takes it off.
import { useEffect, useMemo } from 'preact/hooks';
import { getLanguage, text, t } from '../../common/text';
import { itemLabel } from '../../model/character/catalogue';
import { DEFAULT_LOOK } from '../../model/character/look';
import { ShopSession } from '../../model/character/sessions';
import { SHOP_CATEGORIES, type ShopCategoryId } from '../../model/character/wardrobe';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { TabStrip } from '../dialog/TabStrip';
import { useStore } from '../useStore';
import { CharacterFigure } from './CharacterFigure';
import { outfitServices } from './outfitServices';

const SHOP_TABS = SHOP_CATEGORIES.map((c) => ({ id: c.id, label: c.title }));

export const SHOP_TEXTS = {
  title: text('โรเซ่ อาเทลิเยร์', 'Rosé Atelier'),
  pick: text('แตะชุดที่ชอบเพื่อลองสวม', 'Tap an item to try it on.'),
  owned: text('มีแล้ว', 'Owned'),
  gold: text('ทองของคุณ', 'Your gold'),
};

export function ClothingShopDialog({ category }: { category: ShopCategoryId }) {
  const services = useServices();
  const { game, ui, sound } = services;
  const session = useMemo(
    () =>
      new ShopSession(category, () => {
        const state = game.getState();
        return { look: state.character ?? { ...DEFAULT_LOOK }, owned: state.ownedClothes, gold: state.gold, riding: false };
      }),
    [],
  );
  const s = useStore(session);
  const gold = useStore(game).gold;
  const language = getLanguage();

  useEffect(() => game.subscribe(() => session.refresh()), []);
  useEffect(() => session.selectCategory(category), [category]);

  const press = () => {
    // the answer shows under the button, where the player is looking
    const kind = s.button?.kind;
    if (session.press(outfitServices(services))) sound.play(kind === 'buy' ? 'item' : 'click');
    else sound.play('refuse');
  };

  return (
    <DialogFrame
      title={t(SHOP_TEXTS.title)}
      onClose={() => ui.setClothingShop(null)}
      width={50}
      testId="clothing-shop"
      beside={
        <span class="shop-gold" title={t(SHOP_TEXTS.gold)} data-testid="clothing-shop-gold">
          <span class="coin">●</span>
          {gold.toLocaleString()} G
        </span>
      }
    >
      <div class="outfit">
        <div class="outfit-stage">
          <div class="outfit-figure">
            <CharacterFigure look={s.preview} width={120} height={176} testId="clothing-shop-figure" />
          </div>
        </div>
        <div class="outfit-main">
          <TabStrip
            class="outfit-tabs"
            testId="clothing-shop-tab"
            tabs={SHOP_TABS}
            selected={s.category}
            onSelect={(id) => {
              sound.play('click');
              ui.setClothingShop(id);
            }}
          />
          <div class="outfit-grid">
            {s.items.map((item) => {
              const owned = s.owned.includes(item.id);
              return (
                <button
                  key={item.id}
                  class={`wear-card ${s.selected?.id === item.id ? 'picked' : ''}`}
                  data-testid={`clothing-shop-item-${item.id}`}
                  title={itemLabel(item, language)}
                  onClick={() => {
                    sound.play('click');
                    session.pick(item.id);
                  }}
                >
                  <img class="wear-icon" src={item.icon} alt="" draggable={false} />
                  <span class="wear-label">{itemLabel(item, language)}</span>
                  {owned ? <span class="owned">✔ {t(SHOP_TEXTS.owned)}</span> : <span class="price">{item.price?.toLocaleString()} G</span>}
                </button>
              );
            })}
          </div>
          <div class="shop-foot">
            <span class="shop-pick">{s.selected ? itemLabel(s.selected, language) : t(SHOP_TEXTS.pick)}</span>
            {s.button && (
              <button class={`wood-button ${s.button.kind === 'buy' ? 'primary' : ''}`} data-testid="clothing-shop-button" disabled={!s.button.enabled} onClick={press}>
                {t(s.button.label)}
              </button>
            )}
          </div>
          {s.message && (
            <p class="shop-message" data-testid="clothing-shop-message">
              {t(s.message)}
            </p>
          )}
        </div>
      </div>
    </DialogFrame>
  );
}
