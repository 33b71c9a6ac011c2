-- The mine while the server keeps the world. The server keeps each player's cycle (its seed, the day it
-- started), the floors reached and the checkpoints. The cave's shape is the client's, generated from the
-- cycle's seed; the server checks the rocks the client lists for a floor (cells inside the cave box, no more
-- than the floor holds), decides each one's kind itself, and grants each rock, and each ore box, once per
-- cycle. world_act's kinds `mine`, `treasure` and `mine_reset` come here.

-- The depth band of a floor: rocks on a full floor, kind weights in order, the chance of a coal per rock.
create or replace function internal.mine_band(floor integer) returns table (rocks integer, weights jsonb, coal float8)
language plpgsql immutable
set search_path = ''
as $$
begin
  if floor <= 4 then
    return query select 26, '[["stone", 78], ["copper", 22]]'::jsonb, 0::float8;
  elsif floor <= 9 then
    return query select 30, '[["stone", 62], ["copper", 30], ["iron", 8]]'::jsonb, 0::float8;
  elsif floor <= 14 then
    return query select 34, '[["stone", 44], ["iron", 34], ["crystal", 22]]'::jsonb, 0.35::float8;
  elsif floor <= 19 then
    return query select 38, '[["stone", 32], ["iron", 26], ["gold", 20], ["crystal", 22]]'::jsonb, 0.2::float8;
  else
    return query select 30, '[["stone", 20], ["gold", 45], ["rare", 35]]'::jsonb, 0::float8;
  end if;
end
$$;

-- What a rock of each kind gives (the drop list internal.roll_drops reads); the ore box as `treasure`.
create or replace function internal.mine_drops(kind text) returns jsonb
language sql immutable
set search_path = ''
as $$
  select case kind
    when 'stone' then '[{"item": "stone", "min": 1, "max": 2}]'
    when 'copper' then '[{"item": "copper_ore", "min": 1, "max": 2}, {"item": "stone", "min": 1, "max": 1, "chance": 0.5}]'
    when 'iron' then '[{"item": "iron_ore", "min": 1, "max": 2}, {"item": "stone", "min": 1, "max": 1, "chance": 0.5}]'
    when 'gold' then '[{"item": "gold_ore", "min": 1, "max": 2}, {"item": "stone", "min": 1, "max": 1, "chance": 0.4}]'
    when 'crystal' then '[{"item": "crystal", "min": 1, "max": 2}, {"item": "stone", "min": 1, "max": 1, "chance": 0.4}]'
    when 'rare' then '[{"item": "rare_ore", "min": 1, "max": 2}, {"item": "gold_ore", "min": 1, "max": 1, "chance": 0.6}]'
    when 'treasure' then '[{"item": "gold_ore", "min": 3, "max": 5}, {"item": "crystal", "min": 2, "max": 4}, {"item": "rare_ore", "min": 1, "max": 2, "chance": 0.5}]'
  end::jsonb
$$;

-- The rocks a floor holds at most: its band's, and 0.45 of them (rounded) on a checkpoint floor.
create or replace function internal.mine_rock_target(floor integer) returns integer
language plpgsql immutable
set search_path = ''
as $$
begin
  return (select round(b.rocks * case when floor in (5, 10, 15, 20) then 0.45 else 1 end)::integer from internal.mine_band(floor) as b);
end
$$;

-- The chance the stairs show after a rock breaks, from the share of the floor's rocks broken.
create or replace function internal.mine_stairs_chance(destroyed integer, rocks integer) returns float8
language plpgsql immutable
set search_path = ''
as $$
declare
  f float8;
begin
  if rocks <= 0 then
    return 1;
  end if;
  f := least(1, destroyed::float8 / rocks);
  if f >= 0.85 then
    return 1;
  elsif f >= 0.6 then
    return 0.18 + (f - 0.6) / 0.25 * (0.7 - 0.18);
  end if;
  return 0.04 + f / 0.6 * (0.18 - 0.04);
end
$$;

-- A kind drawn by the band's weights.
create or replace function internal.mine_pick_kind(weights jsonb) returns text
language plpgsql volatile
set search_path = ''
as $$
declare
  row_ jsonb;
  left_ float8 := random() * (select sum((w ->> 1)::float8) from jsonb_array_elements(weights) as w);
begin
  for row_ in select value from jsonb_array_elements(weights) loop
    left_ := left_ - (row_ ->> 1)::float8;
    if left_ <= 0 then
      return row_ ->> 0;
    end if;
  end loop;
  return weights -> -1 ->> 0;
end
$$;

-- The mine record as the client adopts it.
create or replace function internal.mine_answer(record_ internal.mine_records) returns jsonb
language sql stable
set search_path = ''
as $$
  select jsonb_build_object('cycle', record_.cycle, 'seed', record_.seed, 'startDay', record_.start_day,
    'deepestEver', record_.deepest_ever, 'deepestThisCycle', record_.deepest_this_cycle,
    'checkpoints', to_jsonb(record_.checkpoints), 'floors', record_.floors)
$$;

-- A fresh cycle on a seed only the server draws.
create or replace function internal.mine_new_cycle(record_ internal.mine_records, today integer) returns internal.mine_records
language plpgsql volatile
set search_path = ''
as $$
begin
  record_.cycle := record_.cycle + 1;
  record_.seed := floor(random() * 4294967296)::bigint;
  record_.start_day := today;
  record_.deepest_this_cycle := 0;
  record_.checkpoints := '{}';
  record_.floors := '{}';
  return record_;
end
$$;

-- The player's mine, locked, on a cycle that is less than seven days old on `today` (the first one starts
-- today; a new one replaces an old one).
create or replace function internal.mine_current(player uuid, today integer) returns internal.mine_records
language plpgsql volatile
set search_path = ''
as $$
declare
  record_ internal.mine_records;
begin
  select * into record_ from internal.mine_records m where m.owner_id = player for update;
  if not found then
    insert into internal.mine_records (owner_id, seed, start_day)
      values (player, floor(random() * 4294967296)::bigint, greatest(0, today))
      returning * into record_;
  elsif today - record_.start_day >= 7 then
    record_ := internal.mine_new_cycle(record_, today);
    update internal.mine_records m set cycle = record_.cycle, seed = record_.seed, start_day = record_.start_day,
      deepest_this_cycle = 0, checkpoints = '{}', floors = '{}', updated_at = now()
    where m.owner_id = player;
  end if;
  return record_;
end
$$;

-- The day a mine call names: a whole number no later than the night whose write is on its way.
create or replace function internal.mine_day(farm internal.farms, day jsonb) returns integer
language plpgsql immutable
set search_path = ''
as $$
begin
  if jsonb_typeof(day) is distinct from 'number' or (day #>> '{}') !~ '^[0-9]{1,8}$'
      or (day #>> '{}')::integer > farm.last_processed_day + 1 then
    return null;
  end if;
  return (day #>> '{}')::integer;
end
$$;

-- Whether the mine reset's fee is still owed (its grant not yet taken by a farm write).
create or replace function internal.mine_reset_unpaid(player uuid) returns boolean
language sql stable
set search_path = ''
as $$
  select exists (select 1 from internal.grants g
    where g.owner_id = player and g.kind = 'mine_reset' and g.taken_revision is null and not g.voided)
$$;

-- Going to a floor: the cycle brought up to the day; floor 1, a checkpoint reached this cycle, a floor already
-- entered, or the floor under revealed stairs may be entered. A floor entered the first time this cycle needs
-- the client's rock cells (`need_nodes`), whose kinds the server then decides.
create or replace function public.world_mine_floor(p_day integer, p_floor integer, p_nodes jsonb) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  farm internal.farms;
  record_ internal.mine_records;
  today integer;
  key text := p_floor::text;
  floor_ jsonb;
  nodes jsonb := '{}';
  band record;
  cell text;
begin
  select * into farm from internal.farms where owner_id = player for update;
  if not found then
    perform internal.refuse('farm_not_loaded');
  end if;
  if farm.protocol < 2 then
    return jsonb_build_object('result', 'refused', 'reason', 'no_authority');
  end if;
  today := internal.mine_day(farm, to_jsonb(p_day));
  if today is null then
    return jsonb_build_object('result', 'refused', 'reason', 'bad_day');
  end if;
  if p_floor is null or p_floor not between 1 and 20 then
    return jsonb_build_object('result', 'refused', 'reason', 'bad_floor');
  end if;
  record_ := internal.mine_current(player, today);
  floor_ := record_.floors -> key;

  if internal.mine_reset_unpaid(player) then
    return jsonb_build_object('result', 'refused', 'reason', 'reset_unpaid', 'mine', internal.mine_answer(record_));
  end if;
  if not (p_floor = 1 or p_floor = any(record_.checkpoints) or floor_ is not null
      or coalesce((record_.floors -> (p_floor - 1)::text ->> 'stairs')::boolean, false)) then
    return jsonb_build_object('result', 'refused', 'reason', 'not_reached', 'mine', internal.mine_answer(record_));
  end if;

  if floor_ is null then
    if jsonb_typeof(p_nodes) is distinct from 'array' then
      return jsonb_build_object('result', 'refused', 'reason', 'need_nodes', 'mine', internal.mine_answer(record_));
    end if;
    -- cells of the 44 × 26 cave, each once, no more than the floor holds
    if jsonb_array_length(p_nodes) > internal.mine_rock_target(p_floor)
        or exists (select 1 from jsonb_array_elements(p_nodes) as c
          where jsonb_typeof(c) <> 'string' or (c #>> '{}') !~ '^[0-9]{1,2}_[0-9]{1,2}$'
            or split_part(c #>> '{}', '_', 1)::integer >= 44 or split_part(c #>> '{}', '_', 2)::integer >= 26)
        or (select count(distinct c #>> '{}') from jsonb_array_elements(p_nodes) as c) <> jsonb_array_length(p_nodes) then
      return jsonb_build_object('result', 'refused', 'reason', 'bad_nodes', 'mine', internal.mine_answer(record_));
    end if;
    select * into band from internal.mine_band(p_floor);
    for cell in select c #>> '{}' from jsonb_array_elements(p_nodes) as c loop
      nodes := nodes || jsonb_build_object(cell, internal.mine_pick_kind(band.weights));
    end loop;
    floor_ := jsonb_build_object('nodes', nodes, 'destroyed', '[]'::jsonb, 'stairs', p_floor in (5, 10, 15, 20),
      'stairsAt', null, 'treasureOpened', false);
    record_.floors := record_.floors || jsonb_build_object(key, floor_);
  end if;

  -- the player arrives: the deepest floors rise, a checkpoint becomes an entrance
  record_.deepest_this_cycle := greatest(record_.deepest_this_cycle, p_floor);
  record_.deepest_ever := greatest(record_.deepest_ever, p_floor);
  if p_floor in (5, 10, 15, 20) and not p_floor = any(record_.checkpoints) then
    record_.checkpoints := (select array_agg(f order by f) from unnest(record_.checkpoints || p_floor) as f);
  end if;
  update internal.mine_records m set floors = record_.floors, deepest_this_cycle = record_.deepest_this_cycle,
    deepest_ever = record_.deepest_ever, checkpoints = record_.checkpoints, updated_at = now()
  where m.owner_id = player;
  return jsonb_build_object('result', 'ok', 'mine', internal.mine_answer(record_));
end
$$;

revoke execute on function public.world_mine_floor(integer, integer, jsonb) from public, anon;

grant execute on function public.world_mine_floor(integer, integer, jsonb) to authenticated;

-- world_act's mine kinds: breaking a rock (`mine`, node: the rock id), opening an ore box (`treasure`, node
-- "treasure:<floor>") and the early reset (`mine_reset`: its fee a grant of negative gold the farm takes
-- in its next write; until it does, no floor is entered and no reset is sold again).
create or replace function internal.mine_act(player uuid, farm internal.farms, p_grant uuid, p_kind text, p_args jsonb) returns jsonb
language plpgsql volatile
set search_path = ''
as $$
declare
  node text := case when jsonb_typeof(p_args -> 'node') = 'string' then p_args ->> 'node' end;
  today integer := internal.mine_day(farm, p_args -> 'day');
  record_ internal.mine_records;
  floor_no integer;
  key text;
  floor_ jsonb;
  kind text;
  items jsonb;
  cost integer;
  stairs boolean;
  destroyed integer;
begin
  if today is null then
    return jsonb_build_object('result', 'refused', 'reason', 'bad_day');
  end if;
  record_ := internal.mine_current(player, today);

  if p_kind = 'mine_reset' then
    if internal.mine_reset_unpaid(player) then
      return jsonb_build_object('result', 'refused', 'reason', 'reset_unpaid');
    end if;
    cost := 500 + 100 * record_.deepest_this_cycle;
    if farm.gold < cost then
      return jsonb_build_object('result', 'refused', 'reason', 'gold');
    end if;
    record_ := internal.mine_new_cycle(record_, today);
    update internal.mine_records m set cycle = record_.cycle, seed = record_.seed, start_day = record_.start_day,
      deepest_this_cycle = 0, checkpoints = '{}', floors = '{}', updated_at = now()
    where m.owner_id = player;
    insert into internal.grants (owner_id, grant_id, kind, node, gold, items)
      values (player, p_grant::text, 'mine_reset', 'mine_reset:' || record_.cycle, -cost, '{}');
    return jsonb_build_object('result', 'granted', 'grant', p_grant, 'gold', -cost, 'items', '{}'::jsonb,
      'mine', internal.mine_answer(record_));
  end if;

  if jsonb_typeof(p_args -> 'floor') is distinct from 'number' or (p_args ->> 'floor') !~ '^[0-9]{1,2}$'
      or (p_args ->> 'floor')::integer not between 1 and 20 then
    return jsonb_build_object('result', 'refused', 'reason', 'bad_floor');
  end if;
  floor_no := (p_args ->> 'floor')::integer;
  key := floor_no::text;
  -- a request made in a cycle that has ended breaks nothing of the new one
  if jsonb_typeof(p_args -> 'cycle') is distinct from 'number' or (p_args ->> 'cycle') <> record_.cycle::text then
    return jsonb_build_object('result', 'refused', 'reason', 'old_cycle');
  end if;
  floor_ := record_.floors -> key;

  if p_kind = 'treasure' then
    if node is distinct from 'treasure:' || key or floor_no not in (10, 20) or floor_ is null
        or (floor_ ->> 'treasureOpened')::boolean then
      return jsonb_build_object('result', 'refused', 'reason', 'no_treasure');
    end if;
    items := internal.roll_drops(internal.mine_drops('treasure'));
    floor_ := floor_ || '{"treasureOpened": true}';
  else
    kind := floor_ -> 'nodes' ->> node;
    if node is null or kind is null or floor_ -> 'destroyed' ? node then
      return jsonb_build_object('result', 'refused', 'reason', 'no_rock');
    end if;
    if not internal.bag_holds_any(farm.inventory, array['basic_pickaxe', 'copper_pickaxe', 'iron_pickaxe', 'gold_pickaxe']) then
      return jsonb_build_object('result', 'refused', 'reason', 'no_pickaxe');
    end if;
    items := internal.roll_drops(internal.mine_drops(kind));
    if random() < (select b.coal from internal.mine_band(floor_no) as b) then
      items := internal.count_add(items, 'coal', 1);
    end if;
    floor_ := jsonb_set(floor_, '{destroyed}', (floor_ -> 'destroyed') || to_jsonb(node));
    destroyed := jsonb_array_length(floor_ -> 'destroyed');
    stairs := (floor_ ->> 'stairs')::boolean;
    if not stairs and random() < internal.mine_stairs_chance(destroyed, (select count(*)::integer from jsonb_object_keys(floor_ -> 'nodes'))) then
      floor_ := floor_ || jsonb_build_object('stairs', true, 'stairsAt', node);
    end if;
  end if;

  update internal.mine_records m set floors = m.floors || jsonb_build_object(key, floor_), updated_at = now()
  where m.owner_id = player;
  insert into internal.grants (owner_id, grant_id, kind, node, items)
    values (player, p_grant::text, p_kind, format('mine:%s:%s:%s', record_.cycle, key, node), items);
  return jsonb_build_object('result', 'granted', 'grant', p_grant, 'items', items,
    'stairs', p_kind = 'mine' and floor_ ->> 'stairsAt' is not distinct from node,
    'stairsAt', floor_ -> 'stairsAt');
end
$$;

revoke execute on function internal.mine_act(uuid, internal.farms, uuid, text, jsonb) from public;
