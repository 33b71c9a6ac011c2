-- The farm document of each player, the profile (display name and look), and the procedures
-- that load and save them. The server owns the revision: every accepted write raises it by one
-- and a write made against any other revision is refused with `revision_conflict`.

-- Helpers ------------------------------------------------------------------------------

-- The caller's user id; procedures refuse callers without a session.
create or replace function internal.current_player() returns uuid
language plpgsql stable
set search_path = ''
as $$
declare
  player uuid := auth.uid();
begin
  if player is null then
    raise exception 'not_signed_in' using errcode = '42501';
  end if;
  return player;
end
$$;

revoke execute on function internal.current_player() from public;

grant execute on function internal.current_player() to authenticated, service_role;

-- Refuses a game rule with a stable reason word the client maps to its own text.
create or replace function internal.refuse(reason text, detail text default null) returns void
language plpgsql
set search_path = ''
as $$
begin
  raise exception '%', reason using errcode = 'P0001', detail = coalesce(detail, '');
end
$$;

revoke execute on function internal.refuse(text, text) from public;

grant execute on function internal.refuse(text, text) to authenticated, service_role;

create or replace function internal.now_ms() returns bigint
language sql stable
set search_path = ''
as $$
  select (extract(epoch from now()) * 1000)::bigint
$$;

grant execute on function internal.now_ms() to authenticated, service_role;

-- The bag has exactly 40 slots (0-9 are the hotbar); a slot is null or {itemId, quantity, data?}.
create or replace function internal.empty_bag() returns jsonb
language sql immutable
set search_path = ''
as $$
  select jsonb_agg(null::jsonb) from generate_series(1, 40)
$$;

grant execute on function internal.empty_bag() to authenticated, service_role;

create or replace function internal.valid_bag(bag jsonb) returns boolean
language sql immutable
set search_path = ''
as $$
  select jsonb_typeof(bag) = 'array' and jsonb_array_length(bag) = 40 and not exists (
    select 1 from jsonb_array_elements(bag) as slot
    where jsonb_typeof(slot) <> 'null' and not (
      jsonb_typeof(slot) = 'object'
      and jsonb_typeof(slot -> 'itemId') = 'string' and (slot ->> 'itemId') ~ '^[a-z0-9_]{1,64}$'
      and jsonb_typeof(slot -> 'quantity') = 'number'
      and (slot ->> 'quantity') ~ '^[0-9]{1,4}$' and (slot ->> 'quantity')::integer between 1 and 9999
      and (not slot ? 'data' or jsonb_typeof(slot -> 'data') in ('object', 'null'))))
$$;

grant execute on function internal.valid_bag(jsonb) to authenticated, service_role;

-- Adds quantity of an item without per-item data: first onto stacks of the same item below
-- max_stack, then into empty slots. Answers null when it does not all fit (nothing is added).
create or replace function internal.bag_add(bag jsonb, item text, quantity integer, max_stack integer) returns jsonb
language plpgsql immutable
set search_path = ''
as $$
declare
  left_over integer := quantity;
  slot jsonb;
  room integer;
  i integer;
begin
  for i in 0 .. 39 loop
    exit when left_over = 0;
    slot := bag -> i;
    if jsonb_typeof(slot) = 'object' and slot ->> 'itemId' = item and coalesce(jsonb_typeof(slot -> 'data'), 'null') = 'null' then
      room := greatest(0, max_stack - (slot ->> 'quantity')::integer);
      if room > 0 then
        bag := jsonb_set(bag, array[i::text], jsonb_build_object('itemId', item,
          'quantity', (slot ->> 'quantity')::integer + least(room, left_over)));
        left_over := left_over - least(room, left_over);
      end if;
    end if;
  end loop;
  for i in 0 .. 39 loop
    exit when left_over = 0;
    if coalesce(jsonb_typeof(bag -> i), 'null') = 'null' then
      bag := jsonb_set(bag, array[i::text], jsonb_build_object('itemId', item, 'quantity', least(max_stack, left_over)));
      left_over := left_over - least(max_stack, left_over);
    end if;
  end loop;
  return case when left_over = 0 then bag end;
end
$$;

grant execute on function internal.bag_add(jsonb, text, integer, integer) to authenticated, service_role;

-- Takes one unit of an item from its first stack; null when the bag holds none.
create or replace function internal.bag_take_one(bag jsonb, item text) returns jsonb
language plpgsql immutable
set search_path = ''
as $$
declare
  slot jsonb;
  i integer;
begin
  for i in 0 .. 39 loop
    slot := bag -> i;
    if jsonb_typeof(slot) = 'object' and slot ->> 'itemId' = item then
      if (slot ->> 'quantity')::integer <= 1 then
        return jsonb_set(bag, array[i::text], 'null'::jsonb);
      end if;
      return jsonb_set(bag, array[i::text, 'quantity'], to_jsonb((slot ->> 'quantity')::integer - 1));
    end if;
  end loop;
  return null;
end
$$;

grant execute on function internal.bag_take_one(jsonb, text) to authenticated, service_role;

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
      'questsPaid', coalesce((select jsonb_agg(c.quest_id order by c.quest_id) from internal.quest_claims c
        where c.owner_id = player), '[]'),
      'world', jsonb_build_object(
        'seed', farm.world_seed,
        'nodes', coalesce((select jsonb_object_agg(n.node, n.state) from internal.world_nodes n
          where n.owner_id = player and n.node not like 'debris:%'), '{}'),
        'debris', internal.litter_answer(player),
        'mine', (select internal.mine_answer(m) from internal.mine_records m where m.owner_id = player)),
      'requests', coalesce((select jsonb_agg(jsonb_build_object('id', r.request_id,
          'status', case when r.paid_revision is null then 'open' else 'paid' end) order by r.day, r.request_id)
        from internal.current_requests(player) r), '[]'),
      'openGrants', coalesce((select jsonb_agg(jsonb_build_object('grant', g.grant_id, 'kind', g.kind, 'node', g.node,
          'gold', g.gold, 'items', g.items) order by g.issued_at, g.grant_id)
        from internal.grants g where g.owner_id = player and g.taken_revision is null and not g.voided), '[]')));
end
$$;

revoke execute on function public.player_farm_load() from public, anon;

grant execute on function public.player_farm_load() to authenticated;

-- The largest document a plain save accepts, in bytes of JSON.
create or replace function internal.max_farm_bytes() returns integer
language sql immutable
set search_path = ''
as $$ select 2000000 $$;

-- The plain save: the whole document against the expected revision; answers the new revision.
create or replace function public.player_farm_save(
  p_plots jsonb,
  p_inventory jsonb,
  p_gold bigint,
  p_last_processed_day integer,
  p_time_state jsonb,
  p_house jsonb,
  p_skills jsonb,
  p_stamina jsonb,
  p_forest jsonb,
  p_mine jsonb,
  p_expected_revision integer
) returns integer
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  farm internal.farms;
begin
  select * into farm from internal.farms where owner_id = player for update;
  if not found then
    perform internal.refuse('farm_not_loaded');
  end if;
  if farm.protocol >= 2 then
    perform internal.refuse('client_outdated');
  end if;
  if p_expected_revision is distinct from farm.revision then
    perform internal.refuse('revision_conflict', format('expected %s, stored %s', p_expected_revision, farm.revision));
  end if;
  if jsonb_typeof(p_plots) is distinct from 'object' or exists (
       select 1 from jsonb_each(p_plots) as p
       where p.key !~ '^[0-9]{1,4}_[0-9]{1,4}$' or jsonb_typeof(p.value) <> 'object') then
    perform internal.refuse('invalid_plots');
  end if;
  if not coalesce(internal.valid_bag(p_inventory), false) then
    perform internal.refuse('invalid_inventory');
  end if;
  if p_gold is null or p_gold not between 0 and 999999999 then
    perform internal.refuse('invalid_gold');
  end if;
  if p_last_processed_day is null or p_last_processed_day < 0 then
    perform internal.refuse('invalid_day');
  end if;
  if jsonb_typeof(p_time_state) is distinct from 'object' or jsonb_typeof(p_house) is distinct from 'object'
     or jsonb_typeof(p_skills) is distinct from 'object' or jsonb_typeof(p_stamina) is distinct from 'object'
     or jsonb_typeof(p_forest) is distinct from 'object'
     or coalesce(jsonb_typeof(p_mine), 'null') not in ('object', 'null') then
    perform internal.refuse('invalid_farm');
  end if;
  if octet_length(p_plots::text) + octet_length(p_inventory::text) + octet_length(p_time_state::text)
     + octet_length(p_house::text) + octet_length(p_skills::text) + octet_length(p_stamina::text)
     + octet_length(p_forest::text) + coalesce(octet_length(p_mine::text), 0) > internal.max_farm_bytes() then
    perform internal.refuse('farm_too_large');
  end if;

  update internal.farms set
    revision = revision + 1,
    plots = p_plots,
    inventory = p_inventory,
    gold = p_gold,
    last_processed_day = p_last_processed_day,
    time_state = p_time_state,
    house = p_house,
    skills = p_skills,
    stamina = p_stamina,
    forest = p_forest,
    mine = case when jsonb_typeof(p_mine) = 'null' then null else p_mine end,
    saved_at = now()
  where owner_id = player
  returning revision into farm.revision;
  return farm.revision;
end
$$;

revoke execute on function public.player_farm_save(jsonb, jsonb, bigint, integer, jsonb, jsonb, jsonb, jsonb, jsonb, jsonb, integer) from public, anon;

grant execute on function public.player_farm_save(jsonb, jsonb, bigint, integer, jsonb, jsonb, jsonb, jsonb, jsonb, jsonb, integer) to authenticated;

-- Display names refuse invisible characters as well as control characters: zero-width spaces and
-- joiners, direction overrides and isolates, the byte-order mark, tags (every format character) let
-- one name pass for another player's. The game's own check (common/displayName.ts) uses this list.
create or replace function internal.valid_display_name(name text) returns boolean
language sql immutable
set search_path = ''
as $$
  select name is not null and name = btrim(name) and char_length(name) between 2 and 16
    and name !~ '[\u0001-\u001F\u007F-\u009F\u00AD\u0600-\u0605\u061C\u06DD\u070F\u0890\u0891\u08E2\u180E\u200B-\u200F\u202A-\u202E\u2060-\u206F\uFEFF\uFFF9-\uFFFB\U000110BD\U000110CD\U00013430-\U0001343F\U0001BCA0-\U0001BCA3\U0001D173-\U0001D17A\U000E0001\U000E0020-\U000E007F]'
$$;

grant execute on function internal.valid_display_name(text) to authenticated, service_role;

-- Stores the caller's display name; another player's name in any letter case is `name_taken`.
create or replace function public.player_set_name(p_name text) returns text
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
begin
  if not internal.valid_display_name(p_name) then
    perform internal.refuse('invalid_name');
  end if;
  if exists (select 1 from internal.profiles where lower(display_name) = lower(p_name) and owner_id <> player) then
    raise exception 'name_taken' using errcode = '23505';
  end if;
  begin
    insert into internal.profiles (owner_id, display_name) values (player, p_name)
    on conflict (owner_id) do update set display_name = excluded.display_name, updated_at = now();
  exception when unique_violation then
    -- Two players asking for one name at once: the later one loses.
    raise exception 'name_taken' using errcode = '23505';
  end;
  return p_name;
end
$$;

revoke execute on function public.player_set_name(text) from public, anon;

grant execute on function public.player_set_name(text) to authenticated;

-- True when no other player uses the name (the caller's own name counts as free).
create or replace function public.player_name_available(p_name text) returns boolean
language sql
stable
security definer
set search_path = ''
as $$
  select not exists (
    select 1 from internal.profiles
    where lower(display_name) = lower(btrim(p_name)) and owner_id <> internal.current_player())
$$;

revoke execute on function public.player_name_available(text) from public, anon;

grant execute on function public.player_name_available(text) to authenticated;

-- Stores the character look (without the name). Every slot must name a wardrobe item of that
-- slot that the gender may wear; hair, top, bottom and shoes are required.
create or replace function public.player_set_appearance(p_appearance jsonb) returns void
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  look_gender text := p_appearance ->> 'gender';
  look jsonb;
  slot_name text;
  item text;
begin
  if jsonb_typeof(p_appearance) is distinct from 'object' or look_gender is null or look_gender not in ('male', 'female') then
    perform internal.refuse('invalid_look', 'gender');
  end if;
  look := jsonb_build_object('gender', look_gender);
  foreach slot_name in array array['hair', 'top', 'bottom', 'shoes', 'hat', 'glasses', 'cheek', 'mouth', 'back'] loop
    item := case when jsonb_typeof(p_appearance -> slot_name) = 'string' then nullif(p_appearance ->> slot_name, '') end;
    if jsonb_typeof(p_appearance -> slot_name) not in ('string', 'null') then
      perform internal.refuse('invalid_look', slot_name);
    end if;
    if item is null and slot_name in ('hair', 'top', 'bottom', 'shoes') then
      perform internal.refuse('invalid_look', slot_name);
    end if;
    if item is not null and not exists (
        select 1 from internal.wardrobe_items w
        where w.id = item and w.slot = slot_name and (w.gender is null or w.gender = look_gender)) then
      perform internal.refuse('invalid_look', slot_name);
    end if;
    look := look || jsonb_build_object(slot_name, item);
  end loop;
  foreach slot_name in array array['hairColor', 'skinColor'] loop
    if jsonb_typeof(p_appearance -> slot_name) = 'string' and char_length(p_appearance ->> slot_name) <= 32 then
      look := look || jsonb_build_object(slot_name, p_appearance ->> slot_name);
    end if;
  end loop;
  insert into internal.profiles (owner_id, appearance) values (player, look)
  on conflict (owner_id) do update set appearance = excluded.appearance, updated_at = now();
end
$$;

revoke execute on function public.player_set_appearance(jsonb) from public, anon;

grant execute on function public.player_set_appearance(jsonb) to authenticated;

