-- The server-kept economy: settings, the farm document and journal checks, a new game, and player_farm_sync,
-- which replays the journal over the stored farm (journal_replay.sql) before it keeps the document.

create or replace function internal.setting_integer(setting text, fallback integer) returns integer
language sql stable
security definer
set search_path = ''
as $$
  select coalesce((select case when jsonb_typeof(value) = 'number' then (value #>> '{}')::numeric::integer end
    from internal.server_settings where key = setting), fallback)
$$;

revoke execute on function internal.setting_integer(text, integer) from public;

grant execute on function internal.setting_integer(text, integer) to authenticated, service_role;

-- Helpers ----------------------------------------------------------------------------------

-- 32-bit FNV-1a of the UTF-8 bytes of a text, unsigned; the same numbers as the clients' hash.
create or replace function internal.fnv1a32(input text) returns bigint
language plpgsql immutable strict
set search_path = ''
as $$
declare
  bytes bytea := convert_to(input, 'UTF8');
  h bigint := 2166136261;
  i integer;
begin
  for i in 0 .. length(bytes) - 1 loop
    h := ((h # get_byte(bytes, i)) * 16777619) & 4294967295;
  end loop;
  return h;
end
$$;

grant execute on function internal.fnv1a32(text) to authenticated, service_role;

-- Units of each item in a bag, as {item id: total}.
create or replace function internal.bag_totals(bag jsonb) returns jsonb
language sql immutable
set search_path = ''
as $$
  select coalesce(jsonb_object_agg(item, total), '{}')
  from (
    select slot ->> 'itemId' as item, sum((slot ->> 'quantity')::bigint) as total
    from jsonb_array_elements(case when jsonb_typeof(bag) = 'array' then bag else '[]' end) as slot
    where jsonb_typeof(slot) = 'object' and jsonb_typeof(slot -> 'itemId') = 'string'
      and jsonb_typeof(slot -> 'quantity') = 'number' and (slot ->> 'quantity') ~ '^[0-9]{1,6}$'
    group by 1) as totals
$$;

grant execute on function internal.bag_totals(jsonb) to authenticated, service_role;

-- Units of each item kept in the house: fridge and chest slots, the furniture box, and every placed
-- decoration inside and on the farm (one each). Entries the client could not read either count as 0.
create or replace function internal.house_totals(house jsonb) returns jsonb
language sql immutable
set search_path = ''
as $$
  with held(item, quantity) as (
    select slot ->> 'itemId', (slot ->> 'quantity')::bigint
    from jsonb_array_elements(case when jsonb_typeof(house -> 'fridge') = 'array' then house -> 'fridge' else '[]' end
      || case when jsonb_typeof(house -> 'chest') = 'array' then house -> 'chest' else '[]' end) as slot
    where jsonb_typeof(slot) = 'object' and jsonb_typeof(slot -> 'itemId') = 'string'
      and jsonb_typeof(slot -> 'quantity') = 'number' and (slot ->> 'quantity') ~ '^[0-9]{1,6}$'
    union all
    select box.key, (box.value #>> '{}')::bigint
    from jsonb_each(case when jsonb_typeof(house -> 'box') = 'object' then house -> 'box' else '{}' end) as box
    where jsonb_typeof(box.value) = 'number' and (box.value #>> '{}') ~ '^[0-9]{1,6}$'
    union all
    select piece ->> 'itemId', 1
    from jsonb_array_elements(case when jsonb_typeof(house -> 'decor') = 'array' then house -> 'decor' else '[]' end
      || case when jsonb_typeof(house -> 'yard') = 'array' then house -> 'yard' else '[]' end) as piece
    where jsonb_typeof(piece) = 'object' and jsonb_typeof(piece -> 'itemId') = 'string')
  select coalesce(jsonb_object_agg(item, total), '{}')
  from (select item, sum(quantity) as total from held group by item) as totals
$$;

grant execute on function internal.house_totals(jsonb) to authenticated, service_role;

-- Adds a delta to one entry of an {id: number} map.
create or replace function internal.count_add(counts jsonb, item text, delta bigint) returns jsonb
language sql immutable
set search_path = ''
as $$
  select counts || jsonb_build_object(item, coalesce((counts ->> item)::bigint, 0) + delta)
$$;

-- What is wrong with a farm document, as the name of its first bad part; null when it is sound.
create or replace function internal.farm_document_problem(doc jsonb) returns text
language sql immutable
set search_path = ''
as $$
  select case
    when jsonb_typeof(doc) is distinct from 'object' then 'document'
    when jsonb_typeof(doc -> 'plots') is distinct from 'object' or exists (
        select 1 from jsonb_each(doc -> 'plots') as p
        where p.key !~ '^[0-9]{1,4}_[0-9]{1,4}$' or jsonb_typeof(p.value) <> 'object') then 'plots'
    when not coalesce(internal.valid_bag(doc -> 'inventory'), false) then 'inventory'
    when jsonb_typeof(doc -> 'gold') is distinct from 'number' or (doc ->> 'gold') !~ '^[0-9]{1,9}$' then 'gold'
    when jsonb_typeof(doc -> 'lastProcessedDay') is distinct from 'number'
      or (doc ->> 'lastProcessedDay') !~ '^[0-9]{1,9}$' then 'lastProcessedDay'
    when jsonb_typeof(doc -> 'timeState') is distinct from 'object' then 'timeState'
    when jsonb_typeof(doc -> 'house') is distinct from 'object' then 'house'
    when jsonb_typeof(doc -> 'forest') is distinct from 'object' then 'forest'
    when jsonb_typeof(doc -> 'skills') is distinct from 'object' then 'skills'
    when jsonb_typeof(doc -> 'stamina') is distinct from 'object' then 'stamina'
    when coalesce(jsonb_typeof(doc -> 'mine'), 'null') not in ('object', 'null') then 'mine'
    when octet_length(doc::text) > internal.max_farm_bytes() then 'size'
  end
$$;

-- The index of the first malformed journal record, or null when every record is well formed:
-- {k kind, s source, n count, g gold, i {item: non-zero change}, optional a, d, x}.
create or replace function internal.journal_problem(ops jsonb) returns integer
language sql immutable
set search_path = ''
as $$
  select case when jsonb_typeof(ops) is distinct from 'array' or octet_length(ops::text) > 1000000 then -1 else (
    select min(n - 1)::integer from jsonb_array_elements(ops) with ordinality as r(op, n)
    where not (
      jsonb_typeof(op) = 'object'
      and jsonb_typeof(op -> 'k') = 'string' and (op ->> 'k') ~ '^[a-z_]{1,32}$'
      and jsonb_typeof(op -> 's') = 'string' and char_length(op ->> 's') <= 128
      and jsonb_typeof(op -> 'n') = 'number' and (op ->> 'n') ~ '^[0-9]{1,7}$'
      and jsonb_typeof(op -> 'g') = 'number' and (op ->> 'g') ~ '^-?[0-9]{1,10}$'
      and jsonb_typeof(op -> 'i') = 'object'
      and not exists (
        select 1 from jsonb_each(op -> 'i') as change
        where change.key !~ '^[a-z0-9_]{1,64}$' or jsonb_typeof(change.value) <> 'number'
          or (change.value #>> '{}') !~ '^-?[0-9]{1,7}$' or (change.value #>> '{}')::integer = 0)
      and (not op ? 'a' or jsonb_typeof(op -> 'a') = 'string')
      and (not op ? 'd' or jsonb_typeof(op -> 'd') = 'number')
      and (not op ? 'x' or jsonb_typeof(op -> 'x') = 'object')))
  end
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
  delete from internal.mine_records where owner_id = player;
  update internal.farms set ground = '{}', world_day = 0, new_game_at = now() where owner_id = player;
end
$$;

-- Helpers that change or reveal a farm are reached only through the procedures above.
revoke execute on function internal.start_new_game(uuid) from public;

-- The farm day is the stored farm's own: it moves only by the nights the journal replay accepts (0026).
-- A new game starts on its first day, nothing processed and nothing planted. A world action may name the
-- processed day or the one after it (a night slept whose write is still on its way), never further, and
-- a granted action no longer moves the bound: a once-a-day node pays once per day the farm lived (and at
-- most once for the night not yet saved).

create or replace function public.player_farm_sync(p_request_id uuid, p_expected_revision integer, p_farm jsonb, p_ops jsonb)
returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  farm internal.farms;
  answer jsonb;
  problem text;
  bad_record integer;
  outcome jsonb;
  is_reset boolean;
  next_game timestamptz;
begin
  select * into farm from internal.farms where owner_id = player for update;
  if not found then
    perform internal.refuse('farm_not_loaded');
  end if;
  answer := internal.repeated_answer(player, p_request_id, 'player_farm_sync');
  if answer is not null then
    return answer;
  end if;
  if farm.protocol < 2 then
    perform internal.refuse('sync_not_offered');
  end if;
  if p_expected_revision is distinct from farm.revision then
    perform internal.refuse('revision_conflict', format('expected %s, stored %s', p_expected_revision, farm.revision));
  end if;

  problem := internal.farm_document_problem(p_farm);
  bad_record := internal.journal_problem(p_ops);
  is_reset := problem is null and bad_record is null and exists (
    select 1 from jsonb_array_elements(p_ops) as r where r ->> 'k' = 'reset');
  next_game := farm.new_game_at + make_interval(days => internal.setting_integer('new_game_days', 7));
  if jsonb_typeof(p_farm -> 'protocol') = 'number' and (p_farm ->> 'protocol')::numeric < farm.protocol then
    outcome := jsonb_build_object('reason', 'client_outdated', 'detail', '');
  elsif problem is not null then
    outcome := jsonb_build_object('reason', 'invalid_farm', 'detail', problem);
  elsif bad_record is not null then
    outcome := jsonb_build_object('reason', 'invalid_journal', 'detail', format('#%s', bad_record));
  elsif is_reset and jsonb_array_length(p_ops) <> 1 then
    outcome := jsonb_build_object('reason', 'reset_not_alone', 'detail', '');
  elsif is_reset and next_game > now() then
    outcome := jsonb_build_object('reason', 'reset_refused', 'detail',
      'next ' || to_char(next_game at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI"Z"'));
  elsif is_reset and ((p_ops -> 0 ->> 'g')::bigint <> 0 or p_ops -> 0 -> 'i' <> '{}') then
    outcome := jsonb_build_object('reason', 'not_allowed', 'detail', '#0 reset');
  elsif is_reset and ((p_farm ->> 'gold')::bigint <> 500 or internal.bag_totals(p_farm -> 'inventory') <> '{}'
      or internal.house_totals(p_farm -> 'house') <> '{}' or (p_farm ->> 'lastProcessedDay')::integer <> 0
      or (jsonb_typeof(p_farm #> '{timeState,day}') = 'number' and (p_farm #>> '{timeState,day}')::numeric <> 1)
      or exists (select 1 from jsonb_each(p_farm -> 'plots') as p where jsonb_typeof(p.value -> 'cropId') = 'string')) then
    outcome := jsonb_build_object('reason', 'reset_mismatch', 'detail',
      'a new game starts on its first day with 500 gold and nothing else');
  elsif is_reset then
    outcome := jsonb_build_object('ground', '{}'::jsonb, 'grants', '[]'::jsonb, 'paid', '[]'::jsonb);
  else
    outcome := internal.replay_journal(player, farm, p_farm, p_ops);
  end if;

  if outcome ? 'reason' then
    answer := jsonb_build_object('result', 'rejected', 'reason', outcome ->> 'reason', 'detail', outcome ->> 'detail',
      'revision', farm.revision, 'gold', farm.gold);
  else
    if is_reset then
      perform internal.start_new_game(player);
    end if;
    update internal.farms set
      revision = revision + 1,
      plots = p_farm -> 'plots',
      inventory = p_farm -> 'inventory',
      gold = (p_farm ->> 'gold')::bigint,
      last_processed_day = (p_farm ->> 'lastProcessedDay')::integer,
      time_state = p_farm -> 'timeState',
      house = p_farm -> 'house',
      skills = p_farm -> 'skills',
      stamina = p_farm -> 'stamina',
      forest = p_farm -> 'forest',
      mine = case when jsonb_typeof(p_farm -> 'mine') = 'object' then p_farm -> 'mine' end,
      ground = outcome -> 'ground',
      saved_at = now()
    where owner_id = player
    returning * into farm;
    update internal.grants set taken_revision = farm.revision
      where owner_id = player and grant_id in (select jsonb_array_elements_text(outcome -> 'grants'));
    insert into internal.paid_rewards (owner_id, source, revision)
      select player, source, farm.revision from jsonb_array_elements_text(outcome -> 'paid') as source;
    update internal.mail_requests set paid_revision = farm.revision
      where owner_id = player and request_id in (select jsonb_array_elements_text(coalesce(outcome -> 'requests', '[]')));
    answer := jsonb_build_object('result', 'saved', 'revision', farm.revision, 'gold', farm.gold, 'reason', '',
      'detail', '', 'skills', farm.skills);
  end if;
  return internal.remember_answer(player, p_request_id, 'player_farm_sync', answer);
end
$$;

revoke execute on function public.player_farm_sync(uuid, integer, jsonb, jsonb) from public, anon;

grant execute on function public.player_farm_sync(uuid, integer, jsonb, jsonb) to authenticated;

