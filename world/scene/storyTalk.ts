// A resident's story talk, when the story has one due: its lines in the speech box with the resident's
// portrait; the story hands over what the talk gives.
import { nameOf, portraitOf } from '../../model/residents/talk';
import type { SceneContext } from './context';
import type { StoryTalkOutcome } from './services';

/** Opens the story talk due with this resident; false when none is due (the ordinary talk goes on). */
export function storyTalk(ctx: SceneContext, npc: string): boolean {
  const outcome = ctx.services.story?.talk(npc) ?? null;
  if (!outcome) return false;
  showStoryTalk(ctx, npc, outcome);
  return true;
}

/** A story talk's speech; its questions come back as story requests. */
export function showStoryTalk(ctx: SceneContext, npc: string, outcome: NonNullable<StoryTalkOutcome>): void {
  const choices = outcome.choices?.map((c) => ({ label: c.label, action: { type: 'story' as const, op: c.op } }));
  ctx.services.ui.openDialog({ speaker: nameOf(npc), portrait: portraitOf(npc), lines: outcome.lines, ...(choices ? { choices } : {}) });
  if (!outcome.refused && !choices) ctx.services.sound.play('item');
}
