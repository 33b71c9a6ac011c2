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
    answer := jsonb_build_object('result', 'saved', 'revision', farm.revision, 'gold', farm.gold, 'reason', '',
      'detail', '', 'skills', farm.skills);
  end if;
  insert into internal.economy_operations (owner_id, operation_id, kind, answer)
    values (player, p_request_id, 'player_farm_sync', answer);
  return answer || jsonb_build_object('repeated', false);
end
$$;
revoke execute on function public.player_farm_sync(uuid, integer, jsonb, jsonb) from public, anon;
grant execute on function public.player_farm_sync(uuid, integer, jsonb, jsonb) to authenticated;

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
  insert into internal.economy_operations (owner_id, operation_id, kind, answer) values (player, p_grant, 'world_act', answer);
  return answer || jsonb_build_object('repeated', false);
end
$$;
revoke execute on function public.world_act(uuid, text, jsonb) from public, anon;
grant execute on function public.world_act(uuid, text, jsonb) to authenticated;
