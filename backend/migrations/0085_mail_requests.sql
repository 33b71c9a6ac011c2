-- Residents' requests while the server keeps the economy: the server's copy of the request templates, and
-- every request it issued. A request is asked for with a key (the client's UUID), one per farm day; the
-- farm's journal then pays it once, from the server's own record (its items, quantity and gold).

create table internal.request_templates (
  id text primary key check (char_length(id) between 1 and 64),
  -- `item` (exactly `item`), `seasonal_crop` and `owned_crop` (one crop's produce), `any_fish` (two or more
  -- fish of `rarity`), `fish` (one fish of `rarity`)
  want text not null check (want in ('item', 'seasonal_crop', 'owned_crop', 'any_fish', 'fish')),
  item text,
  rarity text check (rarity in ('common', 'uncommon', 'rare', 'epic')),
  quantity integer not null check (quantity between 1 and 999),
  days integer not null check (days between 1 and 28),
  -- fixed gold; null: priced from the cheapest accepted item
  gold integer check (gold between 0 and 1000000)
);
alter table internal.request_templates enable row level security;
create policy "Request templates are readable by every player" on internal.request_templates for select using (true);
grant select on internal.request_templates to authenticated, service_role;

insert into internal.request_templates (id, want, item, rarity, quantity, days, gold) values
  ('lily_rice', 'item', 'rice', null, 5, 3, 200),
  ('lily_seasonal', 'seasonal_crop', null, null, 5, 3, null),
  ('lily_spare', 'owned_crop', null, null, 3, 3, null),
  ('sam_common', 'any_fish', null, 'common', 3, 3, 200),
  ('sam_specific', 'fish', null, 'common', 2, 3, null),
  ('sam_uncommon', 'fish', null, 'uncommon', 1, 3, null),
  ('may_wood', 'item', 'wood', null, 10, 3, null),
  ('may_stone', 'item', 'stone', null, 5, 3, null),
  ('may_fiber', 'item', 'fiber', null, 10, 4, null),
  ('keeper_stone', 'item', 'stone', null, 10, 3, null),
  ('keeper_copper', 'item', 'copper_ore', null, 5, 3, null),
  ('keeper_iron', 'item', 'iron_ore', null, 3, 3, null)
on conflict (id) do nothing;

create table internal.mail_requests (
  owner_id uuid not null references auth.users (id) on delete cascade,
  request_id text not null check (char_length(request_id) between 1 and 80),
  key uuid not null,
  day integer not null check (day >= 1),
  template text not null references internal.request_templates (id),
  items text[] not null check (cardinality(items) between 1 and 32),
  quantity integer not null check (quantity between 1 and 999),
  reward bigint not null check (reward between 0 and 1000000),
  expires_day integer not null,
  issued_at timestamptz not null default now(),
  -- the revision of the write that paid it
  paid_revision integer,
  primary key (owner_id, request_id)
);
create index mail_requests_by_day on internal.mail_requests (owner_id, day);
alter table internal.mail_requests enable row level security;
create policy "Players read only their own requests" on internal.mail_requests
  for select to authenticated using (internal.is_owner(owner_id));
grant select on internal.mail_requests to authenticated;
grant all on internal.mail_requests to service_role;
