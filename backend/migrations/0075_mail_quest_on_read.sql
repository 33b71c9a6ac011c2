-- A letter from the team may start a story quest when it is read; it may name only a quest the game has.
-- The quests are listed by id (reference data, re-runnable); a letter naming anything else cannot be written,
-- and a quest taken out of the list leaves its letters naming none.

create table internal.story_quests (
  quest_id text primary key check (char_length(quest_id) between 1 and 64)
);
alter table internal.story_quests enable row level security;
create policy "Story quests are readable by every player" on internal.story_quests for select using (true);
grant select on internal.story_quests to authenticated, service_role;

alter table public.player_mail
  add column quest_on_read text references internal.story_quests (quest_id) on delete set null;
