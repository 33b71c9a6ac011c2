-- World actions (world_act) and the litter registration (world_debris_layout): the server rolls yields, keeps
-- node states and issues them as grants the next farm write takes.

-- Helpers ------------------------------------------------------------------------------------

-- A whole number from min to max, both included.
create or replace function internal.roll(low integer, high integer) returns integer
language sql volatile
set search_path = ''
as $$ select low + floor(random() * (high - low + 1))::integer $$;

-- Rolls a drop list [{item, min, max, chance?}] into {item: quantity}.
create or replace function internal.roll_drops(drops jsonb) returns jsonb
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
create or replace function internal.bag_holds_any(bag jsonb, wanted text[]) returns boolean
language sql immutable
set search_path = ''
as $$
  select exists (select 1 from jsonb_array_elements(bag) as slot
    where jsonb_typeof(slot) = 'object' and slot ->> 'itemId' = any(wanted))
$$;

-- Whether a stump felled on a day stands again as a pine on `today`: from the first even day at least
-- two days after felling, every second day for at most 64 rolls, it grows back when the FNV-1a hash
-- of "<world seed>:<pine id>:<day>" over 2^32 is below one half; after 64 rolls it always has.
create or replace function internal.stump_regrown(seed bigint, pine text, felled integer, today integer) returns boolean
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
create or replace function internal.forest_present(kind text, entity text, day integer) returns boolean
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
create or replace function internal.litter_answer(player uuid) returns jsonb
language sql stable
set search_path = ''
as $$
  select jsonb_build_object('items', l.items, 'cleared', coalesce((
      select jsonb_agg(substr(n.node, 8) order by n.node) from internal.world_nodes n
      where n.owner_id = player and n.node like 'debris:%'), '[]'))
  from internal.farm_litter l where l.owner_id = player
$$;

revoke execute on function internal.litter_answer(uuid) from public;

create or replace function public.world_act(p_grant uuid, p_kind text, p_args jsonb) returns jsonb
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
  -- a fishing cast names no node: its grant is the cast
  if p_kind = 'fish' then
    return internal.remember_answer(player, p_grant, 'world_act', internal.fish_cast(player, farm, p_grant, p_args));
  end if;
  -- the mine's rocks, ore boxes and reset are the mine record's (mine.sql)
  if p_kind in ('mine', 'treasure', 'mine_reset') then
    return internal.remember_answer(player, p_grant, 'world_act', internal.mine_act(player, farm, p_grant, p_kind, p_args));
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
    -- The farm day may run ahead of the processed day by the one night whose write is on its way.
    if day > farm.last_processed_day + 1 then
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
  return internal.remember_answer(player, p_grant, 'world_act', answer);
end
$$;

revoke execute on function public.world_act(uuid, text, jsonb) from public, anon;

grant execute on function public.world_act(uuid, text, jsonb) to authenticated;

-- Registers the farm's starter litter once per game and answers the layout the server keeps with the
-- ids already cleared; a later call answers the registered layout whatever it sends. The server lays the
-- litter of the seed (sent as the saved litter {v 1, seed, items}, or saved with the farm) itself and keeps
-- exactly those pieces, so the client keeps only the pieces in the answer; the pieces it sends are not read.
-- Without a seed nothing is registered (`invalid_layout`).
create or replace function public.world_debris_layout(p_items jsonb) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  farm internal.farms;
  seed_value jsonb;
  list jsonb;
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

  seed_value := case when jsonb_typeof(p_items) = 'object' and p_items ? 'seed' then p_items -> 'seed'
    else farm.forest #> '{debris,seed}' end;
  if jsonb_typeof(seed_value) is distinct from 'number' or (seed_value #>> '{}') !~ '^[0-9]{1,10}$' then
    perform internal.refuse('invalid_layout', 'no litter seed');
  elsif (seed_value #>> '{}')::bigint > 4294967295 then
    perform internal.refuse('invalid_layout', 'no litter seed');
  end if;
  list := internal.lay_out_litter((seed_value #>> '{}')::bigint);

  insert into internal.farm_litter (owner_id, items)
  select player, coalesce(jsonb_object_agg(format('debris_%s_%s', p ->> 2, p ->> 3),
    jsonb_build_object('kind', p ->> 0, 'variant', (p ->> 1)::integer, 'x', (p ->> 2)::integer, 'y', (p ->> 3)::integer)), '{}')
  from jsonb_array_elements(list) as p;
  return internal.litter_answer(player);
end
$$;

revoke execute on function public.world_debris_layout(jsonb) from public, anon;

grant execute on function public.world_debris_layout(jsonb) to authenticated;

