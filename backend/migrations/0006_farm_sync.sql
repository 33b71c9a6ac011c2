-- The journal sync of farms whose economy the server keeps (protocol 2). The client sends its whole
-- farm document with the journal of every gold and item change since its last accepted write; the
-- server replays the journal over the gold and bag it stored and accepts the document only when the
-- replay ends exactly where the document says. Gains the server pays itself (world actions, quests,
-- town rewards) are proven by grants that it issued and that are taken once.

-- Settings ----------------------------------------------------------------------------------

-- Operator settings: `new_farm_protocol` (1 or 2) is the protocol a farm gets when it is made;
-- `new_game_days` is how many days must pass between two new games of one farm.
create table internal.server_settings (
  key text primary key,
  value jsonb not null
);
alter table internal.server_settings enable row level security;
grant all on internal.server_settings to service_role;
insert into internal.server_settings (key, value) values ('new_farm_protocol', '1'), ('new_game_days', '7');

create function internal.setting_integer(setting text, fallback integer) returns integer
language sql stable
security definer
set search_path = ''
as $$
  select coalesce((select case when jsonb_typeof(value) = 'number' then (value #>> '{}')::numeric::integer end
    from internal.server_settings where key = setting), fallback)
$$;
revoke execute on function internal.setting_integer(text, integer) from public;
grant execute on function internal.setting_integer(text, integer) to authenticated, service_role;

alter table internal.farms alter column protocol set default internal.setting_integer('new_farm_protocol', 1);

-- Items dropped on the ground and not yet picked up again, the time of the last new game, and the
-- highest farm day a world action was asked for.
alter table internal.farms
  add column ground jsonb not null default '{}',
  add column new_game_at timestamptz,
  add column world_day integer not null default 0 check (world_day >= 0);

-- Ledgers -----------------------------------------------------------------------------------

-- What the server handed out and the farm must take once: world actions, quests, town receipts.
-- `taken_revision` is the revision of the write that took it; `voided` grants (a new game) are gone.
create table internal.grants (
  owner_id uuid not null references auth.users (id) on delete cascade,
  grant_id text not null check (char_length(grant_id) between 1 and 80),
  kind text not null,
  node text,
  gold bigint not null default 0,
  items jsonb not null default '{}',
  issued_at timestamptz not null default now(),
  taken_revision integer,
  voided boolean not null default false,
  primary key (owner_id, grant_id)
);
alter table internal.grants enable row level security;
create policy "Players read only their own grants" on internal.grants
  for select to authenticated using (owner_id = auth.uid());
grant select on internal.grants to authenticated;
grant all on internal.grants to service_role;

-- Reward sources already paid in the current game (story flags, letters, events, requests).
create table internal.paid_rewards (
  owner_id uuid not null references auth.users (id) on delete cascade,
  source text not null,
  revision integer not null,
  primary key (owner_id, source)
);
alter table internal.paid_rewards enable row level security;
create policy "Players read only their own paid rewards" on internal.paid_rewards
  for select to authenticated using (owner_id = auth.uid());
grant select on internal.paid_rewards to authenticated;
grant all on internal.paid_rewards to service_role;

-- Journal kinds ------------------------------------------------------------------------------

-- What each journal kind may change: gold in or out, items in or out, and the extra proof its
-- gains need (`rule`). A kind not listed is refused.
create table internal.journal_kinds (
  kind text primary key,
  gold_in boolean not null,
  gold_out boolean not null,
  items_in boolean not null,
  items_out boolean not null,
  rule text check (rule in ('grant', 'reward', 'once', 'keep', 'gain', 'paid', 'consumes', 'move', 'drop', 'pickup',
    'unknown', 'refuse', 'reset'))
);
alter table internal.journal_kinds enable row level security;
create policy "Journal kinds are readable by every player" on internal.journal_kinds for select using (true);
grant select on internal.journal_kinds to authenticated, service_role;

insert into internal.journal_kinds (kind, gold_in, gold_out, items_in, items_out, rule) values
  ('harvest',    false, false, true,  false, null),
  ('plant',      false, false, false, true,  null),
  ('tend',       false, false, false, false, null),
  ('craft',      false, false, true,  true,  'consumes'),
  ('cook',       false, false, true,  true,  'consumes'),
  ('buy',        false, true,  true,  false, 'paid'),
  ('spend',      false, true,  false, true,  null),
  ('gain',       false, false, true,  false, 'gain'),
  ('reward',     true,  false, true,  false, 'reward'),
  ('grant',      true,  true,  true,  false, 'grant'),
  ('request',    true,  false, true,  true,  'once'),
  ('keep',       false, false, true,  false, 'keep'),
  ('move',       false, false, true,  true,  'move'),
  ('drop',       false, false, false, true,  'drop'),
  ('pickup',     false, false, true,  false, 'pickup'),
  ('profession', false, false, false, false, null),
  ('build',      false, true,  false, true,  null),
  ('upgrade',    false, true,  false, true,  null),
  ('animal',     false, true,  false, true,  null),
  ('feed',       false, true,  false, true,  null),
  ('collect',    false, false, true,  false, null),
  ('breed',      false, false, false, true,  null),
  ('born',       false, false, false, false, null),
  ('unknown',    false, true,  false, true,  'unknown'),
  ('debug',      false, false, false, false, 'refuse'),
  ('reset',      false, false, false, false, 'reset');

-- Helpers ----------------------------------------------------------------------------------

-- 32-bit FNV-1a of the UTF-8 bytes of a text, unsigned; the same numbers as the clients' hash.
create function internal.fnv1a32(input text) returns bigint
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
create function internal.bag_totals(bag jsonb) returns jsonb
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
create function internal.house_totals(house jsonb) returns jsonb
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
create function internal.count_add(counts jsonb, item text, delta bigint) returns jsonb
language sql immutable
set search_path = ''
as $$
  select counts || jsonb_build_object(item, coalesce((counts ->> item)::bigint, 0) + delta)
$$;

-- What is wrong with a farm document, as the name of its first bad part; null when it is sound.
create function internal.farm_document_problem(doc jsonb) returns text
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
create function internal.journal_problem(ops jsonb) returns integer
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

-- Replay --------------------------------------------------------------------------------------

-- Replays a journal over the stored farm and compares the end with the document. Answers
-- {reason, detail} when the write must be refused, else {ground, grants, paid}: the new dropped-items
-- ledger, the grant ids taken and the reward sources paid by this write.
create function internal.replay_journal(player uuid, farm internal.farms, doc jsonb, ops jsonb) returns jsonb
language plpgsql stable
set search_path = ''
as $$
declare
  gold bigint := farm.gold;
  totals jsonb := internal.bag_totals(farm.inventory);
  house_before jsonb := internal.house_totals(farm.house);
  house_after jsonb := internal.house_totals(doc -> 'house');
  ground jsonb := farm.ground;
  moved jsonb := '{}';
  -- Granted items the bag did not take (they may have gone into the house instead).
  slack jsonb := '{}';
  taken text[] := '{}';
  paid text[] := '{}';
  entry jsonb;
  idx integer := 0;
  rules internal.journal_kinds;
  granted internal.grants;
  op_kind text;
  op_source text;
  record_gold bigint;
  change record;
  gained boolean;
  lost boolean;
  where_ text;
  item text;
  expected jsonb;
begin
  for entry in select value from jsonb_array_elements(ops) loop
    op_kind := entry ->> 'k';
    op_source := entry ->> 's';
    record_gold := (entry ->> 'g')::bigint;
    where_ := format('#%s %s/%s', idx, op_kind, op_source);
    gained := exists (select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint > 0);
    lost := exists (select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint < 0);
    select * into rules from internal.journal_kinds where journal_kinds.kind = entry ->> 'k';
    if not found then
      return jsonb_build_object('reason', 'unknown_kind', 'detail', where_);
    end if;

    if rules.rule = 'refuse' then
      return jsonb_build_object('reason', 'debug_change', 'detail', where_);
    elsif rules.rule = 'reset' then
      return jsonb_build_object('reason', 'reset_not_alone', 'detail', where_);
    elsif rules.rule = 'unknown' and (gained or record_gold > 0) then
      return jsonb_build_object('reason', 'unknown_change', 'detail', where_);
    end if;

    if rules.rule = 'grant' then
      select * into granted from internal.grants g where g.owner_id = player and g.grant_id = op_source and not g.voided;
      if not found then
        return jsonb_build_object('reason', 'unknown_grant', 'detail', where_);
      end if;
      if granted.taken_revision is not null or op_source = any(taken) then
        return jsonb_build_object('reason', 'grant_taken', 'detail', where_);
      end if;
      if lost or (record_gold <> 0 and record_gold <> granted.gold) or exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where (c.value #>> '{}')::bigint > coalesce((granted.items ->> c.key)::bigint, 0)) then
        return jsonb_build_object('reason', 'grant_mismatch', 'detail', where_);
      end if;
      for change in select g.key, (g.value #>> '{}')::bigint - coalesce((entry -> 'i' ->> g.key)::bigint, 0) as left_over
          from jsonb_each(granted.items) as g loop
        slack := internal.count_add(slack, change.key, change.left_over);
      end loop;
      taken := taken || op_source;
    else
      if (record_gold > 0 and not rules.gold_in) or (record_gold < 0 and not rules.gold_out)
         or (gained and not rules.items_in) or (lost and not rules.items_out) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_);
      end if;
    end if;

    if rules.rule = 'reward' and op_source like 'quest:%' then
      -- The server pays quests itself; the farm takes them as grants.
      return jsonb_build_object('reason', 'needs_grant', 'detail', where_);
    elsif rules.rule = 'reward' and op_source like 'town:%' then
      select * into granted from internal.grants g
        where g.owner_id = player and g.grant_id = substr(op_source, 6) and g.kind = 'receipt' and not g.voided;
      if not found then
        return jsonb_build_object('reason', 'no_receipt', 'detail', where_);
      end if;
      if granted.taken_revision is not null or granted.grant_id = any(taken) then
        return jsonb_build_object('reason', 'grant_taken', 'detail', where_);
      end if;
      if gained or record_gold > granted.gold then
        return jsonb_build_object('reason', 'grant_mismatch', 'detail', where_);
      end if;
      taken := taken || granted.grant_id;
    elsif rules.rule = 'once' or (rules.rule = 'reward') or (rules.rule = 'keep' and op_source = 'citizen') then
      if op_source = '' or op_kind || ':' || op_source = any(paid)
         or exists (select 1 from internal.paid_rewards p where p.owner_id = player and p.source = op_kind || ':' || op_source) then
        return jsonb_build_object('reason', 'reward_repeated', 'detail', where_);
      end if;
      paid := paid || (op_kind || ':' || op_source);
    elsif rules.rule = 'keep' then
      -- The kit repair gives back a missing hoe or watering can, one each, when none is kept anywhere.
      if op_source <> 'tools' or exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where c.key not in ('hoe', 'watering_can') or (c.value #>> '{}')::bigint <> 1
            or coalesce((totals ->> c.key)::bigint, 0) > 0 or coalesce((house_before ->> c.key)::bigint, 0) > 0) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_);
      end if;
    elsif rules.rule = 'gain' then
      if op_source in ('forage', 'wood', 'fish', 'monster', 'loot', 'debris') then
        return jsonb_build_object('reason', 'needs_grant', 'detail', where_);
      elsif op_source <> 'breed' then
        return jsonb_build_object('reason', 'unknown_source', 'detail', where_);
      end if;
    elsif rules.rule = 'paid' and gained and record_gold >= 0 then
      return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' unpaid');
    elsif rules.rule = 'consumes' and gained and not lost then
      return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' without ingredients');
    end if;

    -- Apply the record and check that nothing went below zero.
    gold := gold + record_gold;
    if gold < 0 then
      return jsonb_build_object('reason', 'overdrawn', 'detail', where_ || ' gold');
    end if;
    for change in select c.key, (c.value #>> '{}')::bigint as delta from jsonb_each(entry -> 'i') as c loop
      totals := internal.count_add(totals, change.key, change.delta);
      if (totals ->> change.key)::bigint < 0 then
        return jsonb_build_object('reason', 'overdrawn', 'detail', where_ || ' ' || change.key);
      end if;
      if rules.rule = 'move' then
        moved := internal.count_add(moved, change.key, change.delta);
      elsif rules.rule = 'drop' then
        ground := internal.count_add(ground, change.key, least(9999, -change.delta));
      elsif rules.rule = 'pickup' then
        ground := internal.count_add(ground, change.key, -change.delta);
        if (ground ->> change.key)::bigint < 0 then
          return jsonb_build_object('reason', 'unproven_gain', 'detail', where_ || ' ' || change.key);
        end if;
      end if;
    end loop;
    idx := idx + 1;
  end loop;

  if gold <> (doc ->> 'gold')::bigint then
    return jsonb_build_object('reason', 'gold_mismatch', 'detail', format('journal %s, document %s', gold, doc ->> 'gold'));
  end if;
  expected := (select coalesce(jsonb_object_agg(t.key, t.value), '{}') from jsonb_each(totals) as t
    where (t.value #>> '{}')::bigint <> 0);
  if expected <> internal.bag_totals(doc -> 'inventory') then
    select key into item from (
      select key from jsonb_object_keys(expected || internal.bag_totals(doc -> 'inventory')) as key
      where coalesce((expected ->> key)::bigint, 0) <> coalesce((internal.bag_totals(doc -> 'inventory') ->> key)::bigint, 0)
      order by key limit 1) as differing;
    return jsonb_build_object('reason', 'items_mismatch', 'detail', format('%s: journal %s, document %s', item,
      coalesce((expected ->> item)::bigint, 0), coalesce((internal.bag_totals(doc -> 'inventory') ->> item)::bigint, 0)));
  end if;
  -- The house may lose items (cooked from the fridge) but gains only what left the bag or a grant.
  select key into item from jsonb_object_keys(house_after || house_before || moved) as key
  where coalesce((house_after ->> key)::bigint, 0) - coalesce((house_before ->> key)::bigint, 0)
    > -coalesce((moved ->> key)::bigint, 0) + greatest(0, coalesce((slack ->> key)::bigint, 0))
  order by key limit 1;
  if item is not null then
    return jsonb_build_object('reason', 'storage_mismatch', 'detail', item);
  end if;
  return jsonb_build_object('ground', (select coalesce(jsonb_object_agg(g.key, g.value), '{}') from jsonb_each(ground) as g
    where (g.value #>> '{}')::bigint > 0), 'grants', to_jsonb(taken), 'paid', to_jsonb(paid));
end
$$;

-- New game ------------------------------------------------------------------------------------

-- Starts the farm over after a `reset` write: the world, the ledgers and open grants are gone.
create function internal.start_new_game(player uuid) returns void
language plpgsql
set search_path = ''
as $$
begin
  update internal.grants set voided = true where owner_id = player and taken_revision is null;
  delete from internal.paid_rewards where owner_id = player;
  update internal.farms set ground = '{}', world_day = 0, new_game_at = now() where owner_id = player;
end
$$;

-- The sync -------------------------------------------------------------------------------------

-- One journal write. A repeated request id answers the stored answer again (before any other check,
-- so a write that arrived while its answer was lost is not mistaken for a conflict); then the
-- revision; then the document and the journal. Accepted writes raise the revision by exactly one.
-- Refusals of the content answer `rejected` with a reason and change nothing but the stored answer.
create function public.player_farm_sync(p_request_id uuid, p_expected_revision integer, p_farm jsonb, p_ops jsonb)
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
      or internal.house_totals(p_farm -> 'house') <> '{}') then
    outcome := jsonb_build_object('reason', 'reset_mismatch', 'detail', 'a new game starts with 500 gold and nothing else');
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
