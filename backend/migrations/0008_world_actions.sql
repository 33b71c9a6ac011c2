-- World actions decided by the server while it keeps the economy: felling pines, clearing farm trees
-- and bushes, the forest's once-a-day bushes, weeds, rocks and pebbles, wild cherries, one-time loot,
-- and the farm's starter litter. The server rolls every yield, issues it as a grant that the next
-- journal write takes once, and keeps each node's state per player.

-- Per-player state of each node acted on: {felledOnDay} for pines, {cleared} for farm plants and
-- litter, {day} for the once-a-day forest nodes, {fruit, pickedOnDay} for cherries, {looted} for loot.
create table internal.world_nodes (
  owner_id uuid not null references auth.users (id) on delete cascade,
  node text not null,
  state jsonb not null,
  updated_at timestamptz not null default now(),
  primary key (owner_id, node)
);
alter table internal.world_nodes enable row level security;
create policy "Players read only their own world nodes" on internal.world_nodes
  for select to authenticated using (owner_id = auth.uid());
grant select on internal.world_nodes to authenticated;
grant all on internal.world_nodes to service_role;

-- The starter litter a farm registered once per game: {litter id: {kind, variant, x, y}}.
create table internal.farm_litter (
  owner_id uuid primary key references auth.users (id) on delete cascade,
  items jsonb not null,
  registered_at timestamptz not null default now()
);
alter table internal.farm_litter enable row level security;
create policy "Players read only their own litter" on internal.farm_litter
  for select to authenticated using (owner_id = auth.uid());
grant select on internal.farm_litter to authenticated;
grant all on internal.farm_litter to service_role;

-- Litter kinds: variants, the tool clearing needs, the most pieces the generator lays, and the drops
-- ({item, min, max, chance?}) rolled when a piece is cleared.
create table internal.litter_kinds (
  kind text primary key,
  variants integer not null,
  tool text not null check (tool in ('hand', 'axe', 'pickaxe')),
  max_count integer not null,
  drops jsonb not null
);
alter table internal.litter_kinds enable row level security;
create policy "Litter kinds are readable by every player" on internal.litter_kinds for select using (true);
grant select on internal.litter_kinds to authenticated, service_role;
insert into internal.litter_kinds (kind, variants, tool, max_count, drops) values
  ('weed', 2, 'hand', 30, '[{"item": "fiber", "min": 1, "max": 1}]'),
  ('branch', 2, 'hand', 20, '[{"item": "wood", "min": 1, "max": 1}, {"item": "wood", "min": 1, "max": 1, "chance": 0.25}]'),
  ('stone', 2, 'hand', 18, '[{"item": "stone", "min": 1, "max": 1}, {"item": "stone", "min": 1, "max": 1, "chance": 0.25}]'),
  ('boulder', 3, 'pickaxe', 4, '[{"item": "stone", "min": 3, "max": 5}]'),
  ('stump', 1, 'axe', 4, '[{"item": "wood", "min": 2, "max": 3}]'),
  ('sapling', 3, 'axe', 10, '[{"item": "wood", "min": 2, "max": 3}]'),
  ('thicket', 5, 'axe', 7, '[{"item": "wood", "min": 1, "max": 1}]');

-- Helpers ------------------------------------------------------------------------------------

-- A whole number from min to max, both included.
create function internal.roll(low integer, high integer) returns integer
language sql volatile
set search_path = ''
as $$ select low + floor(random() * (high - low + 1))::integer $$;

-- Rolls a drop list [{item, min, max, chance?}] into {item: quantity}.
create function internal.roll_drops(drops jsonb) returns jsonb
language plpgsql volatile
set search_path = ''
as $$
declare
  drop_entry jsonb;
  items jsonb := '{}';
begin
  for drop_entry in select value from jsonb_array_elements(drops) loop
    continue when drop_entry ? 'chance' and not (random() < (drop_entry ->> 'chance')::float8);
    items := internal.count_add(items, drop_entry ->> 'item',
      internal.roll((drop_entry ->> 'min')::integer, (drop_entry ->> 'max')::integer));
  end loop;
  return items;
end
$$;

-- Whether the bag holds any of the items.
create function internal.bag_holds_any(bag jsonb, wanted text[]) returns boolean
language sql immutable
set search_path = ''
as $$
  select exists (select 1 from jsonb_array_elements(bag) as slot
    where jsonb_typeof(slot) = 'object' and slot ->> 'itemId' = any(wanted))
$$;

-- Whether a stump felled on a day stands again as a pine on `today`: from the first even day at least
-- two days after felling, every second day for at most 64 rolls, it grows back when the FNV-1a hash
-- of "<world seed>:<pine id>:<day>" over 2^32 is below one half; after 64 rolls it always has.
create function internal.stump_regrown(seed bigint, pine text, felled integer, today integer) returns boolean
language plpgsql immutable
set search_path = ''
as $$
declare
  day integer := felled + 2 + ((felled + 2) % 2 + 2) % 2;
  step integer;
begin
  for step in 0 .. 63 loop
    if day > today then
      return false;
    end if;
    if internal.fnv1a32(seed || ':' || pine || ':' || day) < 2147483648 then
      return true;
    end if;
    day := day + 2;
  end loop;
  return true;
end
$$;
grant execute on function internal.stump_regrown(bigint, text, integer, integer) to authenticated, service_role;

-- Whether a forest rock or pebble pile is out on a day index (the same rule every client uses).
create function internal.forest_present(kind text, entity text, day integer) returns boolean
language sql immutable
set search_path = ''
as $$
  with k as (
    select case when kind = 'rock' then n else 100 + n end as k, case when kind = 'rock' then 45 else 50 end as threshold
    from (select coalesce(substring(entity from '([0-9]+)$')::numeric, 0) as n) as number),
  r as (select (k * 73856093 + greatest(0, day)::numeric * 19349663) % 1000003 as r, threshold from k)
  select ((r * r) % 1000003) % 100 < threshold from r
$$;
grant execute on function internal.forest_present(text, text, integer) to authenticated, service_role;

-- The registered litter and the ids already cleared, as world_debris_layout and the load answer it.
create function internal.litter_answer(player uuid) returns jsonb
language sql stable
set search_path = ''
as $$
  select jsonb_build_object('items', l.items, 'cleared', coalesce((
      select jsonb_agg(substr(n.node, 8) order by n.node) from internal.world_nodes n
      where n.owner_id = player and n.node like 'debris:%'), '[]'))
  from internal.farm_litter l where l.owner_id = player
$$;

-- A new game also clears the world the server kept for the farm.
create or replace function internal.start_new_game(player uuid) returns void
language plpgsql
set search_path = ''
as $$
begin
  update internal.grants set voided = true where owner_id = player and taken_revision is null;
  delete from internal.paid_rewards where owner_id = player;
  delete from internal.world_nodes where owner_id = player;
  delete from internal.farm_litter where owner_id = player;
  update internal.farms set ground = '{}', world_day = 0, new_game_at = now() where owner_id = player;
end
$$;

-- World actions ------------------------------------------------------------------------------

-- Decides one world action. `p_grant` is the client's id for this action: a repeat answers the
-- stored answer again. Granted yields become a grant the next journal write takes once.
create function public.world_act(p_grant uuid, p_kind text, p_args jsonb) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  farm internal.farms;
  answer jsonb;
  act_node text := case when jsonb_typeof(p_args -> 'node') = 'string' then p_args ->> 'node' end;
  prefix text := case p_kind when 'chop' then 'pine' when 'debris' then 'debris' else p_kind end;
  day integer;
  today integer;
  catalogued internal.world_node_catalog;
  state jsonb;
  next_state jsonb;
  items jsonb := '{}';
  refusal text;
  fruit integer;
  piece jsonb;
  litter internal.litter_kinds;
  find float8;
begin
  select * into farm from internal.farms where owner_id = player for update;
  if not found then
    perform internal.refuse('farm_not_loaded');
  end if;
  answer := internal.repeated_answer(player, p_grant, 'world_act');
  if answer is not null then
    return answer;
  end if;
  if farm.protocol < 2 then
    return jsonb_build_object('result', 'refused', 'reason', 'no_authority');
  end if;

  if p_kind is null or p_kind not in ('chop', 'clear', 'weed', 'rock', 'pebbles', 'bush', 'cherry', 'loot', 'debris') then
    refusal := 'not_offered';
  elsif act_node is null or act_node !~ ('^' || prefix || ':[A-Za-z0-9_.-]{1,64}$') then
    refusal := 'no_node';
  elsif jsonb_typeof(p_args -> 'day') is distinct from 'number' or (p_args ->> 'day') !~ '^[0-9]{1,8}$' then
    refusal := 'bad_day';
  end if;
  if refusal is null then
    day := (p_args ->> 'day')::integer;
    -- The farm day may run ahead of the last saved one by a night or two, never further.
    if day > greatest(farm.last_processed_day, farm.world_day) + 2 then
      refusal := 'bad_day';
    end if;
    today := greatest(day, farm.world_day);
  end if;
  if refusal is null and p_kind <> 'debris' then
    select * into catalogued from internal.world_node_catalog c where c.node = act_node and c.kind = p_kind;
    if not found then
      refusal := 'no_node';
    end if;
  end if;
  if refusal is null then
    select n.state into state from internal.world_nodes n where n.owner_id = player and n.node = act_node;
  end if;

  if refusal is not null then
    null;
  elsif p_kind = 'chop' then
    if not internal.bag_holds_any(farm.inventory, array['axe', 'copper_axe', 'steel_axe']) then
      refusal := 'no_axe';
    elsif state ? 'felledOnDay'
        and not internal.stump_regrown(farm.world_seed, substr(act_node, 6), (state ->> 'felledOnDay')::integer, today) then
      refusal := 'felled';
    else
      items := jsonb_build_object('wood', internal.roll(3, 5));
      next_state := jsonb_build_object('felledOnDay', today);
    end if;
  elsif p_kind = 'clear' then
    if not internal.bag_holds_any(farm.inventory, array['axe', 'copper_axe', 'steel_axe']) then
      refusal := 'no_axe';
    elsif state ? 'cleared' then
      refusal := 'cleared';
    else
      items := case when catalogued.details ->> 'thing' = 'bush' then '{"fiber": 1}'::jsonb
        else jsonb_build_object('wood', internal.roll(3, 5)) end;
      next_state := '{"cleared": true}';
    end if;
  elsif p_kind in ('bush', 'weed', 'rock', 'pebbles') then
    if p_kind = 'rock' and not internal.bag_holds_any(farm.inventory,
        array['basic_pickaxe', 'copper_pickaxe', 'iron_pickaxe', 'gold_pickaxe']) then
      refusal := 'no_pickaxe';
    elsif p_kind in ('rock', 'pebbles') and not internal.forest_present(p_kind, substr(act_node, char_length(p_kind) + 2), today) then
      refusal := 'no_rock';
    elsif (state ->> 'day')::integer = today then
      refusal := 'searched';
    else
      find := random() * 100;
      items := case p_kind
        when 'bush' then case when find < 45 then '{"fiber": 1}'::jsonb when find < 65 then '{"insect_bait": 1}'::jsonb else '{}' end
        when 'weed' then jsonb_build_object('fiber', internal.roll(1, 2))
        when 'rock' then jsonb_build_object('stone', internal.roll(1, 2))
        else internal.roll_drops('[{"item": "stone", "min": 1, "max": 1}, {"item": "stone", "min": 1, "max": 1, "chance": 0.25}]')
      end;
      next_state := jsonb_build_object('day', today);
    end if;
  elsif p_kind = 'cherry' then
    fruit := coalesce((state ->> 'fruit')::integer, 3);
    if fruit = 0 and today - coalesce((state ->> 'pickedOnDay')::integer, 0) >= 3 then
      fruit := 3;
    end if;
    if fruit = 0 then
      refusal := 'empty';
    else
      items := '{"wild_cherry": 1}';
      next_state := jsonb_build_object('fruit', fruit - 1, 'pickedOnDay', today);
    end if;
  elsif p_kind = 'loot' then
    if state ? 'looted' then
      refusal := 'looted';
    else
      items := jsonb_build_object(catalogued.details ->> 'item', coalesce((catalogued.details ->> 'quantity')::integer, 1));
      next_state := '{"looted": true}';
    end if;
  elsif p_kind = 'debris' then
    select l.items -> substr(act_node, 8) into piece from internal.farm_litter l where l.owner_id = player;
    select * into litter from internal.litter_kinds k where k.kind = piece ->> 'kind';
    if piece is null or litter is null then
      refusal := 'no_node';
    elsif state ? 'cleared' then
      refusal := 'cleared';
    elsif litter.tool = 'axe' and not internal.bag_holds_any(farm.inventory, array['axe', 'copper_axe', 'steel_axe']) then
      refusal := 'no_axe';
    elsif litter.tool = 'pickaxe' and not internal.bag_holds_any(farm.inventory,
        array['basic_pickaxe', 'copper_pickaxe', 'iron_pickaxe', 'gold_pickaxe']) then
      refusal := 'no_pickaxe';
    else
      items := internal.roll_drops(litter.drops);
      next_state := '{"cleared": true}';
    end if;
  end if;

  if refusal is not null then
    answer := jsonb_build_object('result', 'refused', 'reason', refusal);
  else
    update internal.farms set world_day = today where owner_id = player;
    insert into internal.world_nodes (owner_id, node, state) values (player, act_node, next_state)
      on conflict (owner_id, node) do update set state = excluded.state, updated_at = now();
    insert into internal.grants (owner_id, grant_id, kind, node, items) values (player, p_grant::text, p_kind, act_node, items);
    answer := jsonb_build_object('result', 'granted', 'grant', p_grant, 'items', items);
  end if;
  insert into internal.economy_operations (owner_id, operation_id, kind, answer) values (player, p_grant, 'world_act', answer);
  return answer || jsonb_build_object('repeated', false);
end
$$;
revoke execute on function public.world_act(uuid, text, jsonb) from public, anon;
grant execute on function public.world_act(uuid, text, jsonb) to authenticated;

-- Litter layout ------------------------------------------------------------------------------

-- Registers the farm's starter litter once per game and answers the layout the server keeps with the
-- ids already cleared. A later call answers the registered layout whatever it sends, so litter cannot
-- be laid again. A layout is refused unless every piece lies where the generator can put it (a
-- litter tile; large pieces outside the starter area and its ring; no sapling in the three rows below
-- it), no tile holds two pieces and no kind exceeds the generator's counts. It is taken as the saved
-- litter ({v 1, seed, items [[kind, variant, x, y], ...]}), its item list, or {id: {kind, variant, x, y}}.
create function public.world_debris_layout(p_items jsonb) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  farm internal.farms;
  list jsonb := case
    when jsonb_typeof(p_items) = 'object' and jsonb_typeof(p_items -> 'items') = 'array' then p_items -> 'items'
    when jsonb_typeof(p_items) = 'array' then p_items
    when jsonb_typeof(p_items) = 'object' then (select coalesce(jsonb_agg(jsonb_build_array(
        e.value -> 'kind', e.value -> 'variant', e.value -> 'x', e.value -> 'y')), '[]') from jsonb_each(p_items) as e)
  end;
  problem text;
  registered jsonb;
begin
  select * into farm from internal.farms where owner_id = player for update;
  if not found then
    perform internal.refuse('farm_not_loaded');
  end if;
  if farm.protocol < 2 then
    perform internal.refuse('no_authority');
  end if;
  registered := internal.litter_answer(player);
  if registered is not null then
    return registered;
  end if;
  if list is null or jsonb_array_length(list) > 400 then
    perform internal.refuse('invalid_layout', 'not a litter list of at most 400 pieces');
  end if;

  with pieces as (
    select n, p ->> 0 as kind, p -> 1 as variant, p -> 2 as x, p -> 3 as y
    from jsonb_array_elements(list) with ordinality as e(p, n)),
  checked as (
    select pieces.*, k.variants, k.tool, t.starter, t.ring, t.below_starter
    from pieces
    left join internal.litter_kinds k on k.kind = pieces.kind
    left join internal.litter_tiles t on jsonb_typeof(pieces.x) = 'number' and jsonb_typeof(pieces.y) = 'number'
      and (pieces.x #>> '{}') ~ '^[0-9]{1,3}$' and (pieces.y #>> '{}') ~ '^[0-9]{1,3}$'
      and t.x = (pieces.x #>> '{}')::integer and t.y = (pieces.y #>> '{}')::integer)
  select coalesce(
    (select format('piece %s', n) from checked
     where variants is null or jsonb_typeof(variant) <> 'number' or (variant #>> '{}') !~ '^[0-9]{1,2}$'
       or (variant #>> '{}')::integer not between 1 and variants
       or starter is null or (tool <> 'hand' and (starter or ring)) or (kind = 'sapling' and below_starter)
     order by n limit 1),
    (select 'two pieces on one tile' from checked group by x, y having count(*) > 1 limit 1),
    (select format('too many %s', c.kind) from checked c join internal.litter_kinds k on k.kind = c.kind
     group by c.kind, k.max_count having count(*) > k.max_count limit 1),
    (select 'too many large pieces' from checked where kind in ('boulder', 'stump') having count(*) > 5))
  into problem;
  if problem is not null then
    perform internal.refuse('invalid_layout', problem);
  end if;

  insert into internal.farm_litter (owner_id, items)
  select player, coalesce(jsonb_object_agg(format('debris_%s_%s', p ->> 2, p ->> 3),
    jsonb_build_object('kind', p ->> 0, 'variant', (p ->> 1)::integer, 'x', (p ->> 2)::integer, 'y', (p ->> 3)::integer)), '{}')
  from jsonb_array_elements(list) as p;
  return internal.litter_answer(player);
end
$$;
revoke execute on function public.world_debris_layout(jsonb) from public, anon;
grant execute on function public.world_debris_layout(jsonb) to authenticated;

-- Loading --------------------------------------------------------------------------------------

-- The load answer, now with the world the server keeps (node states, the registered litter) and the
-- grants not yet taken into the farm.
create or replace function public.player_farm_load() returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  farm internal.farms;
  profile internal.profiles;
begin
  insert into internal.farms (owner_id) values (player) on conflict (owner_id) do nothing;
  select * into farm from internal.farms where owner_id = player;
  select * into profile from internal.profiles where owner_id = player;
  return jsonb_build_object(
    'revision', farm.revision,
    'created', farm.revision = 0,
    'serverNowMs', internal.now_ms(),
    'plots', farm.plots,
    'inventory', farm.inventory,
    'gold', farm.gold,
    'lastProcessedDay', farm.last_processed_day,
    'timeState', farm.time_state,
    'house', farm.house,
    'forest', farm.forest,
    'mine', farm.mine,
    'skills', farm.skills,
    'stamina', farm.stamina,
    'displayName', profile.display_name,
    'appearance', profile.appearance,
    'economy', jsonb_build_object(
      'authority', farm.protocol >= 2,
      'protocol', farm.protocol,
      'questsPaid', '[]'::jsonb,
      'world', jsonb_build_object(
        'seed', farm.world_seed,
        'nodes', coalesce((select jsonb_object_agg(n.node, n.state) from internal.world_nodes n
          where n.owner_id = player and n.node not like 'debris:%'), '{}'),
        'debris', internal.litter_answer(player),
        'mine', null),
      'requests', '[]'::jsonb,
      'openGrants', coalesce((select jsonb_agg(jsonb_build_object('grant', g.grant_id, 'kind', g.kind, 'node', g.node,
          'gold', g.gold, 'items', g.items) order by g.issued_at, g.grant_id)
        from internal.grants g where g.owner_id = player and g.taken_revision is null and not g.voided), '[]')));
end
$$;
