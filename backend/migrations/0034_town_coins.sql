-- Daily-quest coins kept by the server: each player's balance, what the coin machines sell, the clothes a
-- player owns from them. A decoration bought comes as a grant the farm takes into the bag once.

create table internal.town_coin_wallets (
  owner_id uuid primary key references auth.users (id) on delete cascade,
  balance integer not null default 0 check (balance >= 0),
  updated_at timestamptz not null default now()
);
alter table internal.town_coin_wallets enable row level security;
create policy "Players read only their own coin wallet" on internal.town_coin_wallets
  for select to authenticated using (owner_id = auth.uid());
grant select on internal.town_coin_wallets to authenticated;
grant all on internal.town_coin_wallets to service_role;

create table internal.town_coin_offers (
  item_id text primary key,
  kind text not null check (kind in ('clothing', 'decoration')),
  coins integer not null check (coins > 0)
);
alter table internal.town_coin_offers enable row level security;
create policy "Coin offers are readable by every player" on internal.town_coin_offers for select using (true);
grant select on internal.town_coin_offers to authenticated, service_role;

create table internal.town_coin_owned (
  owner_id uuid not null references auth.users (id) on delete cascade,
  item_id text not null,
  bought_at timestamptz not null default now(),
  primary key (owner_id, item_id)
);
alter table internal.town_coin_owned enable row level security;
create policy "Players read only their own coin clothes" on internal.town_coin_owned
  for select to authenticated using (owner_id = auth.uid());
grant select on internal.town_coin_owned to authenticated;
grant all on internal.town_coin_owned to service_role;
