// The wardrobe: a tab per category, the free and owned items of the character's gender, "None" in the
// optional categories, and a live figure that turns. Closing it (by any way) stores a changed outfit,
// saves it and says so. Shoes, tops and bottoms are always worn.
import { useEffect, useMemo } from 'preact/hooks';
import { getLanguage, text, t } from '../../common/text';
import { itemLabel } from '../../model/character/catalogue';
import { DEFAULT_LOOK } from '../../model/character/look';
import { WardrobeSession } from '../../model/character/sessions';
import { NONE_LABEL, WARDROBE_CATEGORIES } from '../../model/character/wardrobe';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { TabStrip } from '../dialog/TabStrip';
import { useStore } from '../useStore';
import { CharacterFigure } from './CharacterFigure';
import { outfitServices } from './outfitServices';

export const WARDROBE_TEXTS = {
  title: text('ตู้เสื้อผ้า', 'Wardrobe'),
  turnLeft: text('หันซ้าย', 'Turn left'),
  turnRight: text('หันขวา', 'Turn right'),
  empty: text('ยังไม่มีของในหมวดนี้ ลองแวะร้านเสื้อผ้าในเมืองดูสิ', 'Nothing here yet. Visit the clothing shop in town.'),
};

export function WardrobeDialog() {
  const services = useServices();
  const { game, ui, sound } = services;
  const session = useMemo(() => {
    const state = game.getState();
    return new WardrobeSession(state.character ?? { ...DEFAULT_LOOK }, state.ownedClothes);
  }, []);
  const s = useStore(session);
  const language = getLanguage();
  const category = WARDROBE_CATEGORIES.find((c) => c.id === s.category);
  const noneWorn = category ? category.slots.every((slot) => !s.look[slot]) : false;

  // every way of closing (the button, Escape, the backdrop) ends here
  useEffect(() => () => void session.close(outfitServices(services)), []);

  return (
    <DialogFrame title={t(WARDROBE_TEXTS.title)} onClose={() => ui.setWardrobeOpen(false)} width={46} testId="wardrobe-dialog">
      <div class="outfit">
        <div class="outfit-stage">
          <div class="outfit-figure">
            <CharacterFigure look={s.look} facing={s.facing} width={120} height={176} testId="wardrobe-figure" />
          </div>
          <div class="outfit-turns">
            <button class="turn-arrow" aria-label={t(WARDROBE_TEXTS.turnLeft)} onClick={() => session.turnPreview(-1)}>
              ◀
            </button>
            <button class="turn-arrow" aria-label={t(WARDROBE_TEXTS.turnRight)} onClick={() => session.turnPreview(1)}>
              ▶
            </button>
          </div>
        </div>
        <div class="outfit-main">
          <TabStrip
            class="outfit-tabs"
            testId="wardrobe-tab"
            tabs={WARDROBE_CATEGORIES}
            selected={s.category}
            onSelect={(id) => {
              sound.play('click');
              session.selectCategory(id);
            }}
          />
          <div class="outfit-grid">
            {category?.optional && (
              <button class={`wear-card none ${noneWorn ? 'worn' : ''}`} data-testid="wardrobe-none" aria-pressed={noneWorn} onClick={() => session.none()}>
                {t(NONE_LABEL)}
              </button>
            )}
            {s.items.map((item) => {
              const worn = s.look[item.slot] === item.id;
              return (
                <button
                  key={item.id}
                  class={`wear-card ${worn ? 'worn' : ''}`}
                  data-testid={`wardrobe-item-${item.id}`}
                  aria-pressed={worn}
                  title={itemLabel(item, language)}
                  onClick={() => {
                    sound.play('click');
                    session.tap(item.id);
                  }}
                >
                  <img class="wear-icon" src={item.icon} alt="" draggable={false} />
                  <span class="wear-label">{itemLabel(item, language)}</span>
                </button>
              );
            })}
          </div>
          {s.items.length === 0 && <p class="muted">{t(WARDROBE_TEXTS.empty)}</p>}
        </div>
      </div>
    </DialogFrame>
  );
}
