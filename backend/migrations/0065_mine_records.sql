-- The mine each player goes down while the server keeps the world: the seven-day cycle (its seed, the day it
-- started), the deepest floors and the checkpoints reached, and per floor the rocks the server listed with
-- their kinds, the rocks broken, whether the stairs show and where, and the ore box.
create table internal.mine_records (
  owner_id uuid primary key references auth.users (id) on delete cascade,
  cycle integer not null default 1 check (cycle >= 1),
  seed bigint not null check (seed between 0 and 4294967295),
  start_day integer not null default 0 check (start_day >= 0),
  deepest_ever integer not null default 0 check (deepest_ever between 0 and 20),
  deepest_this_cycle integer not null default 0 check (deepest_this_cycle between 0 and 20),
  checkpoints integer[] not null default '{}',
  -- floor number → {nodes {rock id → kind}, destroyed [ids], stairs, stairsAt, treasureOpened}
  floors jsonb not null default '{}',
  updated_at timestamptz not null default now()
);
alter table internal.mine_records enable row level security;
create policy "Players read only their own mine" on internal.mine_records
  for select to authenticated using (owner_id = auth.uid());
grant select on internal.mine_records to authenticated;
grant all on internal.mine_records to service_role;
