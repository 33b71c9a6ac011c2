// The story flags: the only flags a saved story keeps. Names ending "_hint" gate one-time tips, names starting
// "seen_" gate place-name banners, the rest mark story steps.
export const STORY_FLAGS: readonly string[] = [
  'lily_intro', 'starter_kit', 'forester_axe', 'found_wild_cherry', 'food_hint', 'lily_day2', 'seen_town', 'seen_beach',
  'quest_board', 'sam_rod', 'fish_xp_hint', 'harvest_hint', 'farm_xp_hint', 'may_table', 'craft_hint', 'may_after_craft',
  'seen_mine', 'pickaxe_recipe', 'mine_open', 'bait_hint', 'bait_equip_hint', 'cooking_taught', 'oliver_met',
  'oliver_chick_given', 'oliver_calf_given', 'breeding_intro', 'breeding_news', 'prim_met', 'mayor_met', 'rose_met',
  'riven_met', 'riven_voyage_ready', 'mae_sai_met', 'krathong_recipe', 'santa_met', 'christmas_ornament_recipe',
  'stored_bed', 'stored_tv', 'stored_fridge',
];

const KNOWN = new Set(STORY_FLAGS);
export const isStoryFlag = (flag: string): boolean => KNOWN.has(flag);

/** Flags an adopted farm from before the story does not get: steps that play still has to show. */
export const NOT_ADOPTED: ReadonlySet<string> = new Set([
  'oliver_chick_given', 'oliver_calf_given', 'breeding_intro', 'breeding_news', 'prim_met', 'mayor_met', 'rose_met', 'riven_met',
  'riven_voyage_ready', 'mae_sai_met', 'krathong_recipe', 'santa_met', 'christmas_ornament_recipe', 'stored_bed', 'stored_tv', 'stored_fridge',
]);
