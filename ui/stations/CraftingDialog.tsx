// The crafting table and the furnace: the station's categories and their tabs, recipes sorted by table
// order, craftable first or name (locked ones say what they wait for), the chosen recipe's inputs against
// the bag, a count, and the short working moment before the items are made.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { getLanguage, text, t, type Text } from '../../common/text';
import { CRAFT_MESSAGES } from '../../model/crafting/craft';
import { clampCount, recipeGroup, recipeList, SORT_LABELS, type RecipeSort } from '../../model/crafting/recipeList';
import { CATEGORY_LABELS, OTHER_GROUP, STATION_CATEGORIES, STATION_TITLES, type Recipe, type RecipeCategory, type Station } from '../../model/crafting/recipes';
import { CRAFT_TIMING, StationWorkflow } from '../../model/crafting/StationWorkflow';
import { tapForMostLabel, upToLabel } from '../../model/crafting/stove';
import { countInBag } from '../../model/inventory/bag';
import { itemById } from '../../model/items/catalogue';
import { itemName } from '../../model/rules/itemNames';
import { SKILLS } from '../../model/skills/skillData';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { TabStrip } from '../dialog/TabStrip';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';
import { CountChooser } from './CountChooser';
import { LockIcon } from './LockIcon';
import { useOptionalStore } from './optionalStore';

export const CRAFTING_TEXTS = {
  craft: text('คราฟต์', 'Craft'),
  all: text('ทั้งหมด', 'All'),
  sort: text('เรียง', 'Sort'),
  makes: text('ได้', 'Makes'),
  gold: text('ค่าทอง', 'Gold'),
  learnFrom: text('เรียนได้จาก', 'Learn from'),
  taughtBy: text('สอนโดย', 'Taught by'),
  needs: text('ต้องมี', 'Needs'),
  pick: text('เลือกสูตรเพื่อดูวัตถุดิบ', 'Choose a recipe to see its ingredients.'),
  hintFirst: text('เลือกสูตรเพื่อดูวัตถุดิบที่ต้องใช้', 'Choose a recipe to see its ingredients.'),
  hintThen: text('เมื่อมีวัตถุดิบครบแล้ว ก็คราฟต์ของชิ้นนั้นได้เลย', 'Once you have the ingredients, you can craft the item.'),
} as const;

/** Shown the first time the crafting table opens. */
export const CRAFT_HINT_FLAG = 'craft_hint';
const HINT_DELAY_MS = 2600;

/** What a locked recipe waits for: its sheet, the resident who teaches it, or a skill level. */
function lockReason(recipe: Recipe, learnt: boolean, hasFlag: (flag: string) => boolean, level: (skill: keyof typeof SKILLS) => number): Text | null {
  if (recipe.sheet && !learnt) return text(`${CRAFTING_TEXTS.learnFrom.th} ${itemName(recipe.sheet).th}`, `${CRAFTING_TEXTS.learnFrom.en} ${itemName(recipe.sheet).en}`);
  if (recipe.skill && level(recipe.skill.id) < recipe.skill.level) {
    const skill = SKILLS[recipe.skill.id].label;
    return text(`${CRAFTING_TEXTS.needs.th} ${skill.th} Lv.${recipe.skill.level}`, `${CRAFTING_TEXTS.needs.en} ${skill.en} Lv.${recipe.skill.level}`);
  }
  if (recipe.flag && !hasFlag(recipe.flag) && recipe.taughtBy) return text(`${CRAFTING_TEXTS.taughtBy.th} ${recipe.taughtBy.th}`, `${CRAFTING_TEXTS.taughtBy.en} ${recipe.taughtBy.en}`);
  return null;
}

export function CraftingDialog({ station }: { station: Station }) {
  const { game, ui, farm, skills, flags, sound, quests } = useServices();
  const state = useStore(game);
  const skillState = useOptionalStore(skills);
  const language = getLanguage();
  const categories = STATION_CATEGORIES[station];
  const [category, setCategory] = useState<RecipeCategory>(categories[0]!);
  const [group, setGroup] = useState<string>('all');
  const [sort, setSort] = useState<RecipeSort>('order');
  const [chosen, setChosen] = useState<string | null>(null);
  const [count, setCount] = useState(1);
  const workflow = useMemo(() => new StationWorkflow(CRAFT_TIMING, undefined, () => sound.play('hammer')), []);
  const work = useStore(workflow);
  const hasFlag = (flag: string) => flags?.has(flag) ?? false;
  const level = (skill: keyof typeof SKILLS) => skillState?.skills[skill].level ?? SKILLS[skill].startLevel;

  useEffect(() => {
    const timers: number[] = [];
    // the first crafting lesson waits for a station to be opened
    quests?.record('open:crafting');
    if (station === 'table' && flags && !flags.has(CRAFT_HINT_FLAG)) {
      flags.set(CRAFT_HINT_FLAG);
      ui.showToast(CRAFTING_TEXTS.hintFirst);
      timers.push(window.setTimeout(() => ui.showToast(CRAFTING_TEXTS.hintThen), HINT_DELAY_MS));
    }
    return () => {
      workflow.cancel();
      for (const timer of timers) window.clearTimeout(timer);
    };
  }, []);

  const all = recipeList(category, sort, { player: game, skillLevel: level, hasFlag }, language);
  const groups = [...new Map(all.map((e) => recipeGroup(e.recipe)).filter((g): g is Text => g !== null).map((g) => [g.en, g])).values()];
  const groupTabs = groups.length > 1 ? [{ id: 'all', label: CRAFTING_TEXTS.all }, ...groups.map((g) => ({ id: g.en, label: g }))] : [];
  const entries = group === 'all' ? all : all.filter((e) => (recipeGroup(e.recipe) ?? OTHER_GROUP).en === group);
  const entry = entries.find((e) => e.recipe.id === chosen) ?? entries[0] ?? null;
  const most = entry?.most ?? 0;
  const wanted = clampCount(count, most);
  const busy = work !== 'idle';
  const reason = entry?.locked ? lockReason(entry.recipe, state.unlockedRecipes.includes(entry.recipe.id), hasFlag, level) : null;

  const craft = () => {
    if (!entry || !farm) return;
    const recipe = entry.recipe.id;
    workflow.press(() => farm.run('craft', { recipe, count: wanted, station, hasFlag }) === 'crafted');
  };

  return (
    <DialogFrame title={t(STATION_TITLES[station])} onClose={() => ui.openStation(null)} width={50} testId="crafting-dialog">
      <div class="station-tools">
        {categories.length > 1 && (
          <TabStrip
            class="station-tabs"
            testId="crafting-category"
            tabs={categories.map((id) => ({ id, label: CATEGORY_LABELS[id] }))}
            selected={category}
            onSelect={(c) => {
              if (busy) return;
              setCategory(c);
              setGroup('all');
              setChosen(null);
            }}
          />
        )}
        <label class="bag-sort">
          {t(CRAFTING_TEXTS.sort)}
          <select data-testid="crafting-sort" value={sort} onChange={(e) => setSort((e.target as HTMLSelectElement).value as RecipeSort)}>
            {(Object.keys(SORT_LABELS) as RecipeSort[]).map((o) => (
              <option key={o} value={o}>
                {t(SORT_LABELS[o])}
              </option>
            ))}
          </select>
        </label>
      </div>
      {groupTabs.length > 0 && <TabStrip class="station-tabs sub" testId="crafting-group" tabs={groupTabs} selected={group} onSelect={(g) => !busy && setGroup(g)} />}
      <div class="station">
        <ul class="station-list" data-testid="crafting-list">
          {entries.map((e) => (
            <li key={e.recipe.id}>
              <button
                class={`station-row ${entry?.recipe.id === e.recipe.id ? 'on' : ''} ${e.locked ? 'locked' : e.most > 0 ? 'ready' : ''}`}
                data-testid={`crafting-recipe-${e.recipe.id}`}
                onClick={() => {
                  sound.play('click');
                  setChosen(e.recipe.id);
                  setCount(1);
                }}
              >
                <ItemIcon itemId={e.recipe.output} size={28} />
                <span class="station-row-name">{t(itemName(e.recipe.output))}</span>
                <span class="station-row-tag">{e.locked ? <LockIcon /> : e.most > 0 ? `×${e.most}` : ''}</span>
              </button>
            </li>
          ))}
        </ul>
        <div class="station-detail" data-testid="crafting-detail">
          {entry ? (
            <>
              <div class="station-detail-head">
                <ItemIcon itemId={entry.recipe.output} size={48} />
                <div>
                  <b>{t(itemName(entry.recipe.output))}</b>
                  {entry.recipe.outputQuantity > 1 && <small class="muted"> · {t(CRAFTING_TEXTS.makes)} ×{entry.recipe.outputQuantity}</small>}
                  <p class="muted">{itemById(entry.recipe.output)?.description}</p>
                  {reason && (
                    <p class="station-lock" data-testid="crafting-lock">
                      <LockIcon /> {t(reason)}
                    </p>
                  )}
                </div>
              </div>
              <ul class="station-needs">
                {entry.recipe.inputs.map((input) => {
                  const owned = countInBag(state.inventory, input.itemId);
                  const need = input.quantity * wanted;
                  return (
                    <li key={input.itemId} class={owned >= need ? 'enough' : 'short'}>
                      <ItemIcon itemId={input.itemId} size={22} />
                      <span>{t(itemName(input.itemId))}</span>
                      <b>
                        {owned}/{need}
                      </b>
                    </li>
                  );
                })}
                {entry.recipe.gold && (
                  <li class={state.gold >= entry.recipe.gold * wanted ? 'enough' : 'short'}>
                    <span class="need-any coin">●</span>
                    <span>{t(CRAFTING_TEXTS.gold)}</span>
                    <b>{entry.recipe.gold * wanted} G</b>
                  </li>
                )}
              </ul>
              <CountChooser value={wanted} most={most} disabled={entry.locked || busy} onChange={setCount} upTo={upToLabel(most)} tapHint={tapForMostLabel(most)} testId="crafting-count" />
              <button class={`wood-button primary station-go ${work}`} data-testid="crafting-craft" disabled={entry.locked || most < 1 || busy || !farm} onClick={craft}>
                {work === 'working' ? t(CRAFT_MESSAGES.working) : work === 'done' ? t(CRAFT_MESSAGES.done) : `${t(CRAFTING_TEXTS.craft)} ×${wanted}`}
              </button>
            </>
          ) : (
            <p class="muted">{t(CRAFTING_TEXTS.pick)}</p>
          )}
        </div>
      </div>
    </DialogFrame>
  );
}
