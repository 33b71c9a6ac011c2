// A resident's story talk, when the story has one due: its lines in the speech box with the resident's
// portrait; the story hands over what the talk gives.
import { nameOf, portraitOf } from '../../model/residents/talk';
import type { SceneContext } from './context';

/** Opens the story talk due with this resident; false when none is due (the ordinary talk goes on). */
export function storyTalk(ctx: SceneContext, npc: string): boolean {
  const outcome = ctx.services.story?.talk(npc) ?? null;
  if (!outcome) return false;
  ctx.services.ui.openDialog({ speaker: nameOf(npc), portrait: portraitOf(npc), lines: outcome.lines });
  if (!outcome.refused) ctx.services.sound.play('item');
  return true;
}
