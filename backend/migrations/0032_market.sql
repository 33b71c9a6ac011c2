-- The day's market kept by the server: what each item sells for and whether it is farm produce, the
-- professions that raise a category's price, the tiers the buying rate falls through, each player's tally
-- of produce sold per UTC+7 day, and players barred from selling. The gold and coin prices of clothes, so a
-- clothing purchase in the journal is checked against the wardrobe. A sale recorded in the journal is
-- refused: the server makes every sale itself.

create table internal.item_sales (
  id text primary key,
  sell_base integer not null check (sell_base >= 0),
  category text,
  sellable boolean not null,
  carries_data boolean not null
);
alter table internal.item_sales enable row level security;
create policy "Sale data is readable by every player" on internal.item_sales for select using (true);
grant select on internal.item_sales to authenticated, service_role;

create table internal.sell_professions (
  profession text not null,
  category text not null,
  level integer not null check (level in (5, 10)),
  op text not null check (op in ('times', 'set')),
  value numeric not null check (value > 0),
  primary key (profession, category)
);
alter table internal.sell_professions enable row level security;
create policy "Profession data is readable by every player" on internal.sell_professions for select using (true);
grant select on internal.sell_professions to authenticated, service_role;

-- Tiers in order; only the last has no bound.
create table internal.market_tiers (
  position integer primary key,
  up_to bigint check (up_to > 0),
  percent integer not null check (percent between 0 and 100)
);
alter table internal.market_tiers enable row level security;
create policy "Market tiers are readable by every player" on internal.market_tiers for select using (true);
grant select on internal.market_tiers to authenticated, service_role;
insert into internal.market_tiers (position, up_to, percent) values (1, 20000, 100), (2, 40000, 75), (3, 80000, 50), (4, null, 25);

create table internal.market_usage (
  owner_id uuid not null references auth.users (id) on delete cascade,
  day date not null,
  usage bigint not null check (usage between 0 and 2000000000),
  primary key (owner_id, day)
);
alter table internal.market_usage enable row level security;
create policy "Players read only their own market tally" on internal.market_usage
  for select to authenticated using (owner_id = auth.uid());
grant select on internal.market_usage to authenticated;
grant all on internal.market_usage to service_role;

create table internal.market_bans (
  owner_id uuid primary key references auth.users (id) on delete cascade,
  reason text not null default '',
  created_at timestamptz not null default now()
);
alter table internal.market_bans enable row level security;
grant all on internal.market_bans to service_role;

create table internal.wardrobe_prices (
  id text primary key,
  gold integer check (gold > 0),
  coins integer check (coins > 0)
);
alter table internal.wardrobe_prices enable row level security;
create policy "Clothing prices are readable by every player" on internal.wardrobe_prices for select using (true);
grant select on internal.wardrobe_prices to authenticated, service_role;

insert into internal.journal_kinds (kind, gold_in, gold_out, items_in, items_out, rule, refusal) values
  ('sell', false, false, false, false, 'refuse', 'sold_by_server');
