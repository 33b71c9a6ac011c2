-- Story quests are paid by the server while it keeps the economy: each quest's gold and items once per game
-- and account, issued as a grant the farm then takes into its journal. The story gifts residents hand over
-- (the forester's axe, May's crafting table, Sam's rod, the cooking lesson's rice) are rewards the game
-- itself gives, listed with their most items and paid once per game like the starter kit.

create table internal.quest_rewards (
  quest_id text primary key check (char_length(quest_id) between 1 and 64),
  gold bigint not null default 0 check (gold >= 0),
  items jsonb not null default '{}'
);
alter table internal.quest_rewards enable row level security;
create policy "Quest rewards are readable by every player" on internal.quest_rewards for select using (true);
grant select on internal.quest_rewards to authenticated, service_role;

create table internal.quest_claims (
  owner_id uuid not null references auth.users (id) on delete cascade,
  quest_id text not null,
  grant_id text not null,
  claimed_at timestamptz not null default now(),
  primary key (owner_id, quest_id)
);
alter table internal.quest_claims enable row level security;
create policy "Players read only their own quest claims" on internal.quest_claims
  for select to authenticated using (internal.is_owner(owner_id));
grant select on internal.quest_claims to authenticated;
grant all on internal.quest_claims to service_role;

insert into internal.reward_sources (source, gold, items) values
  ('story:forester_axe', 0, '{"axe": 1}'),
  ('story:may_table', 0, '{"crafting_table": 1}'),
  ('story:sam_rod', 0, '{"fishing_rod": 1}'),
  ('story:cooking_taught', 0, '{"rice": 2}')
on conflict (source) do nothing;
