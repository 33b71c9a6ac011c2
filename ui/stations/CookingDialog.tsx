// The stove: dishes by group, filtered (all, can cook, locked) and searched by name; the chosen dish's
// ingredients with what the bag holds, its energy, island healing and food buff; a count to cook; and the
// short cooking moment before the dishes come out.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { getLanguage, text, t } from '../../common/text';
import { cookingCatalogue } from '../../model/crafting/cookingCatalogue';
import { buffLabel, DISH_GROUP_LABELS, TIERS, type DishGroup } from '../../model/crafting/dishes';
import { planIngredients } from '../../model/crafting/ingredientPlan';
import { clampCount } from '../../model/crafting/recipeList';
import { COOK_TIMING, StationWorkflow } from '../../model/crafting/StationWorkflow';
import { COOK_MESSAGES } from '../../model/crafting/cook';
import { DISH_FILTER_LABELS, dishGroupTabs, dishList, STOVE_TEXTS, tapForMostLabel, upToLabel, type DishFilter } from '../../model/crafting/stove';
import { itemById } from '../../model/items/catalogue';
import { itemName } from '../../model/rules/itemNames';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { TabStrip } from '../dialog/TabStrip';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';
import { CountChooser } from './CountChooser';
import { LockIcon } from './LockIcon';
import { useOptionalStore } from './optionalStore';

export const COOKING_TEXTS = {
  title: text('ทำอาหาร', 'Cooking'),
  cook: text('ทำอาหาร', 'Cook'),
  energy: text('พลังงาน', 'Energy'),
  level: text('ทำอาหาร Lv.', 'Cooking Lv.'),
  minutes: text('นาที', 'min'),
  none: text('ไม่มีอาหารที่ตรงกับที่เลือก', 'No dishes match.'),
  pick: text('เลือกเมนูเพื่อดูวัตถุดิบ', 'Choose a dish to see its ingredients.'),
} as const;

const cookingLevelNeeded = (level: number) => text(`ต้องมี ทำอาหาร Lv.${level} ก่อน`, `Requires Cooking Lv.${level}.`);

const FILTERS = (Object.keys(DISH_FILTER_LABELS) as DishFilter[]).map((id) => ({ id, label: DISH_FILTER_LABELS[id] }));
const GROUPS = dishGroupTabs().map((id) => ({ id, label: DISH_GROUP_LABELS[id] }));

export function CookingDialog() {
  const { game, ui, farm, skills, sound } = useServices();
  const state = useStore(game);
  const skillState = useOptionalStore(skills);
  const language = getLanguage();
  const kitchen = cookingCatalogue();
  const [group, setGroup] = useState<DishGroup | 'all'>('all');
  const [filter, setFilter] = useState<DishFilter>('all');
  const [search, setSearch] = useState('');
  const [chosen, setChosen] = useState<string | null>(null);
  const [count, setCount] = useState(1);
  const workflow = useMemo(() => new StationWorkflow(COOK_TIMING, undefined, () => sound.play('sizzle')), []);
  const work = useStore(workflow);
  useEffect(() => () => workflow.cancel(), []);

  const level = skillState?.skills.cooking.level ?? 0;
  const entries = dishList({ filter, group, search, language }, level, state.inventory, kitchen);
  const entry = entries.find((e) => e.dish.id === chosen) ?? entries[0] ?? null;
  const plan = entry ? planIngredients(entry.dish, state.inventory, kitchen) : null;
  const item = entry ? itemById(entry.dish.id) : undefined;
  const most = entry?.most ?? 0;
  const wanted = clampCount(count, most);

  const cook = () => {
    if (!entry || !farm) return;
    const dish = entry.dish.id;
    workflow.press(() => {
      const result = farm.run('cook', { dish, count: wanted });
      return typeof result === 'object' && result.made > 0;
    });
  };

  return (
    <DialogFrame title={t(COOKING_TEXTS.title)} onClose={() => ui.openStation(null)} width={50} testId="cooking-dialog">
      <div class="station-tools">
        <TabStrip class="station-tabs" testId="cooking-group" tabs={GROUPS} selected={group} onSelect={(g) => setGroup(g)} />
        <TabStrip class="station-tabs" testId="cooking-filter" tabs={FILTERS} selected={filter} onSelect={(f) => setFilter(f)} />
        <input
          class="station-search"
          type="search"
          data-testid="cooking-search"
          placeholder={t(STOVE_TEXTS.search)}
          value={search}
          onInput={(e) => setSearch((e.target as HTMLInputElement).value)}
        />
      </div>
      <div class="station">
        <ul class="station-list" data-testid="cooking-list">
          {entries.map((e) => (
            <li key={e.dish.id}>
              <button
                class={`station-row ${entry?.dish.id === e.dish.id ? 'on' : ''} ${e.locked ? 'locked' : e.most > 0 ? 'ready' : ''}`}
                data-testid={`cooking-dish-${e.dish.id}`}
                onClick={() => {
                  sound.play('click');
                  setChosen(e.dish.id);
                  setCount(1);
                }}
              >
                <ItemIcon itemId={e.dish.id} size={28} />
                <span class="station-row-name">{t(itemName(e.dish.id))}</span>
                <span class="station-row-tag">
                  {e.locked ? (
                    <>
                      <LockIcon /> Lv.{TIERS[e.dish.tier].level}
                    </>
                  ) : e.most > 0 ? (
                    `×${e.most}`
                  ) : (
                    ''
                  )}
                </span>
              </button>
            </li>
          ))}
          {entries.length === 0 && <li class="muted">{t(COOKING_TEXTS.none)}</li>}
        </ul>
        <div class="station-detail" data-testid="cooking-detail">
          {entry && plan && item ? (
            <>
              <div class="station-detail-head">
                <ItemIcon itemId={entry.dish.id} size={48} />
                <div>
                  <b>{item.name}</b>
                  <small class="muted">
                    {' '}
                    · {t(COOKING_TEXTS.level)}
                    {TIERS[entry.dish.tier].level}
                  </small>
                  <p class="station-effects">
                    <span class="pill energy-pill">
                      ⚡ {t(COOKING_TEXTS.energy)} +{item.energy ?? 0}
                    </span>
                    {entry.dish.islandHp && (
                      <span class="pill heart-pill">
                        ❤ +{entry.dish.islandHp} HP {t(STOVE_TEXTS.onIsland)}
                      </span>
                    )}
                  </p>
                  {entry.locked && (
                    <p class="station-lock" data-testid="cooking-lock">
                      <LockIcon /> {t(cookingLevelNeeded(TIERS[entry.dish.tier].level))}
                    </p>
                  )}
                  {entry.dish.buff && (
                    <p class="station-buff">
                      {t(buffLabel(entry.dish.buff))} · {Math.round(entry.dish.buff.durationMs / 60_000)} {t(COOKING_TEXTS.minutes)}{' '}
                      <small class="muted">{t(STOVE_TEXTS.oneBuff)}</small>
                    </p>
                  )}
                </div>
              </div>
              <ul class="station-needs">
                {plan.lines.map((line, i) => (
                  <li key={i} class={line.enough ? 'enough' : 'short'}>
                    {line.itemId ? <ItemIcon itemId={line.itemId} size={22} /> : <span class="need-any">✦</span>}
                    <span>{t(line.label)}</span>
                    <b>
                      {Math.min(line.available, line.required)}/{line.required}
                    </b>
                  </li>
                ))}
              </ul>
              <CountChooser value={wanted} most={most} disabled={entry.locked || work !== 'idle'} onChange={setCount} upTo={upToLabel(most)} tapHint={tapForMostLabel(most)} testId="cooking-count" />
              <button
                class={`wood-button primary station-go ${work}`}
                data-testid="cooking-cook"
                disabled={entry.locked || most < 1 || work !== 'idle' || !farm}
                onClick={cook}
              >
                {work === 'working' ? t(COOK_MESSAGES.cooking) : work === 'done' ? t(COOK_MESSAGES.done) : `${t(COOKING_TEXTS.cook)} ×${wanted}`}
              </button>
            </>
          ) : (
            <p class="muted">{t(COOKING_TEXTS.pick)}</p>
          )}
        </div>
      </div>
    </DialogFrame>
  );
}
