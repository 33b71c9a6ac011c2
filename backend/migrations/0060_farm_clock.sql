-- Each farm's game clock, kept by the server while it offers the clock procedures: the farm day index, the
-- minute of the farm day, and when the clock was last heard from (it runs only within a lease of that).
create table internal.farm_clocks (
  owner_id uuid primary key references auth.users (id) on delete cascade,
  day integer not null default 0 check (day between 0 and 1000000),
  minute numeric(10, 3) not null default 360 check (minute between 0 and 1560),
  heard_at timestamptz not null default now()
);
alter table internal.farm_clocks enable row level security;
create policy "Players read only their own farm clock" on internal.farm_clocks
  for select to authenticated using (owner_id = auth.uid());
grant select on internal.farm_clocks to authenticated;
grant all on internal.farm_clocks to service_role;
