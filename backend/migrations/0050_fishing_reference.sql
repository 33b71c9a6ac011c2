-- What the server rolls a cast from: each water's fish and junk in table order, the bait table and the
-- professions that change the odds. The rows are written by the re-runnable reference step
-- (backend/repeatable/reference/fishing.sql), generated from the game's own fishing tables.

create table internal.fishing_catches (
  water text not null check (water in ('pond', 'sea', 'island')),
  ord integer not null,
  id text not null,
  -- `fish`, `trash`, or the sea's `extra` (a junk-kind bite the trash rate and the bait leave alone)
  kind text not null check (kind in ('fish', 'trash', 'extra')),
  -- a fish's rarity; `trash` for junk and the extra
  class text not null check (class in ('common', 'uncommon', 'rare', 'epic', 'trash')),
  weight numeric not null check (weight >= 0),
  -- a fish's difficulty (1–10); null for junk
  difficulty integer,
  -- null: no limit
  seasons text[],
  hours integer[],
  weather text[],
  preferred text[],
  primary key (water, ord)
);
alter table internal.fishing_catches enable row level security;
create policy "Fishing tables are readable by every player" on internal.fishing_catches for select using (true);
grant select on internal.fishing_catches to authenticated, service_role;

create table internal.fishing_baits (
  id text primary key,
  bite_speed numeric not null,
  -- rarity (or `trash`) to weight; a class not listed weighs 1
  weights jsonb not null default '{}',
  -- null: every water
  waters text[]
);
alter table internal.fishing_baits enable row level security;
create policy "Bait is readable by every player" on internal.fishing_baits for select using (true);
grant select on internal.fishing_baits to authenticated, service_role;

create table internal.fishing_professions (
  profession text not null,
  modifier text not null check (modifier in ('rareFishBonus', 'trashCatchRate', 'doubleFishChance')),
  level integer not null,
  op text not null check (op in ('times', 'plus', 'set')),
  value numeric not null,
  primary key (profession, modifier)
);
alter table internal.fishing_professions enable row level security;
create policy "Fishing professions are readable by every player" on internal.fishing_professions for select using (true);
grant select on internal.fishing_professions to authenticated, service_role;

-- Casts are told apart from other grants by kind; the latest cast of a player is looked up by time.
create index grants_fish_casts on internal.grants (owner_id, issued_at desc) where kind = 'fish';
