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

-- The journal replay (`internal.replay_journal`, called by player_farm_sync below) is defined once the
-- reference tables it reads exist: see 0017_journal_replay.sql.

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
