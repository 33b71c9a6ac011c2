-- Rewards are proven: a reward the game itself gives (the starter kit) is listed with its most gold and
-- items and paid once per game; every other reward — town boards, login gifts, events, letters,
-- resident requests — needs the receipt the server issued for it, taken once. Without this a changed
-- client could name a new reward source for every write and pay itself.

create table internal.reward_sources (
  source text primary key,
  gold bigint not null default 0,
  items jsonb not null default '{}'
);
alter table internal.reward_sources enable row level security;
create policy "Reward sources are readable by every player" on internal.reward_sources for select using (true);
grant select on internal.reward_sources to authenticated, service_role;
insert into internal.reward_sources (source, gold, items) values
  ('story:starter_kit', 0, '{"hoe": 1, "watering_can": 1, "rice_seed": 10}');
