-- The journal sync: the server replays the journal over the gold and bag it stored and refuses a
-- document that disagrees; a repeated request id answers again before the revision is checked; an
-- accepted write raises the revision by exactly one; a new game once a week.
begin;
select plan(95);

select tests.act_as_owner();
update internal.server_settings set value = '2' where key = 'new_farm_protocol';
select tests.create_user('ana');

-- A farm document with the given gold, bag (item → quantity, one slot each) and house, on a processed day
-- (the clock on that day).
create function tests.farm_doc(gold integer, items jsonb, house jsonb default '{}', day integer default 0) returns jsonb
language sql as $$
  select jsonb_build_object('protocol', 2, 'plots', '{}'::jsonb, 'gold', gold, 'lastProcessedDay', day,
    'timeState', jsonb_build_object('day', day + 1, 'hour', 6, 'minute', 0), 'house', house, 'forest', '{}'::jsonb, 'mine', null,
    'skills', '{"farming": 3}'::jsonb, 'stamina', '{}'::jsonb,
    'inventory', (select jsonb_agg(case when e.key is null then 'null'::jsonb
        else jsonb_build_object('itemId', e.key, 'quantity', e.value) end order by s.n)
      from generate_series(1, 40) as s(n)
      left join (select key, value, row_number() over (order by key) as rn from jsonb_each(items)) as e on e.rn = s.n))
$$;
create function tests.sync(request text, revision integer, doc jsonb, ops jsonb) returns jsonb
language sql as $$ select public.player_farm_sync(request::uuid, revision, doc, ops) $$;
create function tests.stored() returns jsonb
language sql security definer as $$
  select jsonb_build_object('revision', revision, 'gold', gold) from internal.farms where owner_id = tests.user_id('ana')
$$;

select tests.act_as('ana');
select is((public.player_farm_load() -> 'economy') - 'world' - 'openGrants',
  '{"authority": true, "protocol": 2, "questsPaid": [], "requests": []}'::jsonb, 'a new farm gets the configured protocol 2');

select tests.act_as_owner();
insert into internal.grants (owner_id, grant_id, kind, node, items)
  values (tests.user_id('ana'), 'a1111111-1111-4111-8111-111111111111', 'chop', 'pine:pine_01', '{"wood": 4}');

-- A rice plot ready to harvest, saved before.
update internal.farms set plots = '{"3_4": {"cropId": "rice", "daysGrown": 4, "isReady": true}}' where owner_id = tests.user_id('ana');

-- The first write: buying seeds, dropping two and picking one back up.
select tests.act_as('ana');
select is(tests.sync('b0000000-0000-4000-8000-000000000001', 0,
  tests.farm_doc(400, '{"rice_seed": 4}') || '{"plots": {"3_4": {"cropId": "rice", "daysGrown": 4, "isReady": true}}}',
  '[{"k": "buy", "s": "rice_seed", "n": 1, "g": -100, "i": {"rice_seed": 5}},
    {"k": "drop", "s": "", "n": 1, "g": 0, "i": {"rice_seed": -2}},
    {"k": "pickup", "s": "", "n": 1, "g": 0, "i": {"rice_seed": 1}}]') - 'skills',
  '{"result": "saved", "revision": 1, "gold": 400, "reason": "", "detail": "", "repeated": false}'::jsonb,
  'a journal that ends where the document does is saved with the next revision');

-- Refused writes on revision 1: each answers `rejected` with its reason and changes nothing.
create temp table refusals (label text, doc jsonb, ops jsonb, reason text);
insert into refusals values
  ('tampered gold', tests.farm_doc(9999, '{"rice_seed": 4}'), '[]', 'gold_mismatch'),
  ('an item from nowhere', tests.farm_doc(400, '{"rice_seed": 4, "diamond": 1}'), '[]', 'items_mismatch'),
  ('a grant id never issued', tests.farm_doc(400, '{"rice_seed": 4, "wood": 4}'),
    '[{"k": "grant", "s": "c2222222-2222-4222-8222-222222222222", "n": 1, "g": 0, "i": {"wood": 4}}]', 'unknown_grant'),
  ('more than the grant gave', tests.farm_doc(400, '{"rice_seed": 4, "wood": 9}'),
    '[{"k": "grant", "s": "a1111111-1111-4111-8111-111111111111", "n": 1, "g": 0, "i": {"wood": 9}}]', 'grant_mismatch'),
  ('a gain no action covered', tests.farm_doc(400, '{"rice_seed": 4, "wood": 1}'),
    '[{"k": "unknown", "s": "", "n": 1, "g": 0, "i": {"wood": 1}}]', 'unknown_change'),
  ('forest wood without the server', tests.farm_doc(400, '{"rice_seed": 4, "wood": 3}'),
    '[{"k": "gain", "s": "wood", "n": 1, "g": 0, "i": {"wood": 3}}]', 'needs_grant'),
  ('quest gold the server did not pay', tests.farm_doc(500, '{"rice_seed": 4}'),
    '[{"k": "reward", "s": "quest:first_rice", "n": 1, "g": 100, "i": {}}]', 'needs_grant'),
  ('a town reward without a receipt', tests.farm_doc(500, '{"rice_seed": 4}'),
    '[{"k": "reward", "s": "town:daily:2026-12-16", "n": 1, "g": 100, "i": {}}]', 'no_receipt'),
  ('a reward source the server never issued', tests.farm_doc(1400, '{"rice_seed": 4}'),
    '[{"k": "reward", "s": "story:found_a_fortune", "n": 1, "g": 1000, "i": {}}]', 'no_receipt'),
  ('planting seeds the bag never held', tests.farm_doc(400, '{}'),
    '[{"k": "plant", "s": "rice", "n": 6, "g": 0, "i": {"rice_seed": -6}}, {"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"rice_seed": 2}}]',
    'overdrawn'),
  ('a purchase that cost nothing', tests.farm_doc(400, '{"rice_seed": 9}'),
    '[{"k": "buy", "s": "rice_seed", "n": 1, "g": 0, "i": {"rice_seed": 5}}]', 'not_allowed'),
  ('picking up more than was dropped', tests.farm_doc(400, '{"rice_seed": 6}'),
    '[{"k": "pickup", "s": "", "n": 1, "g": 0, "i": {"rice_seed": 2}}]', 'unproven_gain'),
  ('seeds appearing in the fridge', tests.farm_doc(400, '{"rice_seed": 4}', '{"fridge": [{"itemId": "rice_seed", "quantity": 3}]}'),
    '[]', 'storage_mismatch'),
  ('a developer gain', tests.farm_doc(400, '{"rice_seed": 4}'), '[{"k": "debug", "s": "", "n": 1, "g": 0, "i": {}}]', 'debug_change'),
  ('a malformed record', tests.farm_doc(400, '{"rice_seed": 4}'), '[{"k": "spend", "s": "misc", "n": 1, "g": "1", "i": {}}]',
    'invalid_journal'),
  ('a bag that is not 40 slots', tests.farm_doc(400, '{}') || '{"inventory": []}', '[]', 'invalid_farm'),
  ('an item the game does not have', tests.farm_doc(400, '{"rice_seed": 4, "diamond": 1}'),
    '[{"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"diamond": 1}}]', 'unknown_item'),
  ('a harvest of another crop''s produce', tests.farm_doc(400, '{"rice_seed": 4, "golden_rose": 2}'),
    '[{"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"golden_rose": 2}}]', 'not_allowed'),
  ('a harvest above the yield', tests.farm_doc(400, '{"rice_seed": 4, "rice": 9}'),
    '[{"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"rice": 9}}]', 'not_allowed'),
  ('a second harvest of the one rice plot', tests.farm_doc(400, '{"rice_seed": 4, "rice": 4}'),
    '[{"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"rice": 2}}, {"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"rice": 2}}]',
    'not_allowed'),
  ('a craft that took too little', tests.farm_doc(400, '{"rice_seed": 4, "wooden_chest": 1}'),
    '[{"k": "craft", "s": "wooden_chest", "n": 1, "g": 0, "i": {"wooden_chest": 1}}]', 'not_allowed'),
  ('a purchase that gave another item', tests.farm_doc(380, '{"rice_seed": 4, "copper_ore": 1}'),
    '[{"k": "buy", "s": "rice_seed", "n": 1, "g": -20, "i": {"copper_ore": 1}}]', 'not_allowed'),
  ('buying an item no shop sells', tests.farm_doc(300, '{"rice_seed": 4, "basic_pickaxe": 1}'),
    '[{"k": "buy", "s": "basic_pickaxe", "n": 1, "g": -100, "i": {"basic_pickaxe": 1}}]', 'not_allowed');
grant select on refusals to authenticated;

select is(tests.sync(gen_random_uuid()::text, 1, r.doc, r.ops) ->> 'reason', r.reason, 'refused: ' || r.label)
from refusals as r;
select is(tests.stored(), '{"revision": 1, "gold": 400}', 'refused writes changed neither the revision nor the gold');

-- Taking the grant, then trying to take it again.
select is(tests.sync('b0000000-0000-4000-8000-000000000002', 1, tests.farm_doc(400, '{"rice_seed": 4, "wood": 4}'),
  '[{"k": "grant", "s": "a1111111-1111-4111-8111-111111111111", "n": 1, "g": 0, "i": {"wood": 4}}]') ->> 'revision', '2',
  'an issued grant is taken once');
select is(tests.sync(gen_random_uuid()::text, 2, tests.farm_doc(400, '{"rice_seed": 4, "wood": 8}'),
  '[{"k": "grant", "s": "a1111111-1111-4111-8111-111111111111", "n": 1, "g": 0, "i": {"wood": 4}}]') ->> 'reason', 'grant_taken',
  'a grant used twice is refused');

-- A write whose answer was lost is sent again with its request id: the stored answer comes back even
-- though its revision is stale now, and nothing is applied twice.
select is(tests.sync('b0000000-0000-4000-8000-000000000001', 0, tests.farm_doc(400, '{"rice_seed": 4}'),
  '[{"k": "buy", "s": "rice_seed", "n": 1, "g": -100, "i": {"rice_seed": 5}}]') - 'skills',
  '{"result": "saved", "revision": 1, "gold": 400, "reason": "", "detail": "", "repeated": true}'::jsonb,
  'a repeated request id answers the stored answer before the revision is checked');
select is(tests.stored(), '{"revision": 2, "gold": 400}', 'the repeat changed nothing');
select throws_ok($$ select tests.sync(gen_random_uuid()::text, 1, tests.farm_doc(400, '{"rice_seed": 4, "wood": 4}'), '[]') $$,
  'P0001', 'revision_conflict', 'a new write on a stale revision is a conflict');

-- Storage moves: into the fridge and partly back out.
select is(tests.sync(gen_random_uuid()::text, 2,
  tests.farm_doc(400, '{"rice_seed": 3, "wood": 4}', '{"fridge": [{"itemId": "rice_seed", "quantity": 1}, null]}'),
  '[{"k": "move", "s": "fridge", "n": 1, "g": 0, "i": {"rice_seed": -1}}]') ->> 'result', 'saved',
  'items moved into the house are accepted');
select is(tests.sync(gen_random_uuid()::text, 3, tests.farm_doc(400, '{"rice_seed": 5, "wood": 4}'),
  '[{"k": "move", "s": "fridge", "n": 1, "g": 0, "i": {"rice_seed": 2}}]') ->> 'reason', 'storage_mismatch',
  'taking out of the house more than it held is refused');

-- The starter kit is a reward the game gives once per game.
select is(tests.sync(gen_random_uuid()::text, 3,
  tests.farm_doc(400, '{"rice_seed": 13, "wood": 4, "hoe": 1, "watering_can": 1}', '{"fridge": [{"itemId": "rice_seed", "quantity": 1}]}'),
  '[{"k": "reward", "s": "story:starter_kit", "n": 1, "g": 0, "i": {"hoe": 1, "watering_can": 1, "rice_seed": 10}}]') ->> 'revision', '4',
  'the starter kit is saved');
select is(tests.sync(gen_random_uuid()::text, 4,
  tests.farm_doc(400, '{"rice_seed": 23, "wood": 4, "hoe": 2, "watering_can": 2}', '{"fridge": [{"itemId": "rice_seed", "quantity": 1}]}'),
  '[{"k": "reward", "s": "story:starter_kit", "n": 1, "g": 0, "i": {"hoe": 1, "watering_can": 1, "rice_seed": 10}}]') ->> 'reason',
  'reward_repeated', 'the starter kit twice is refused');

-- New game: once a week.
create temp table fresh as select tests.farm_doc(500, '{}') as doc;
grant select on fresh to authenticated;
select is(tests.sync(gen_random_uuid()::text, 4, (select doc from fresh) || '{"gold": 900}',
  '[{"k": "reset", "s": "", "n": 1, "g": 0, "i": {}}]') ->> 'reason', 'reset_mismatch', 'a new game starts with 500 gold');
select is(tests.sync(gen_random_uuid()::text, 4, (select doc from fresh) || '{"lastProcessedDay": 30}',
  '[{"k": "reset", "s": "", "n": 1, "g": 0, "i": {}}]') ->> 'reason', 'reset_mismatch', 'a new game starts with no day processed');
select is(tests.sync(gen_random_uuid()::text, 4, (select doc from fresh),
  '[{"k": "reset", "s": "", "n": 1, "g": 0, "i": {}}]') - 'skills',
  '{"result": "saved", "revision": 5, "gold": 500, "reason": "", "detail": "", "repeated": false}'::jsonb,
  'a new game is saved');
select is(tests.sync(gen_random_uuid()::text, 5, tests.farm_doc(500, '{"rice_seed": 10, "hoe": 1, "watering_can": 1}'),
  '[{"k": "reward", "s": "story:starter_kit", "n": 1, "g": 0, "i": {"hoe": 1, "watering_can": 1, "rice_seed": 10}}]') ->> 'result', 'saved',
  'a new game receives the starter kit again');
select is(tests.sync(gen_random_uuid()::text, 6, (select doc from fresh),
  '[{"k": "reset", "s": "", "n": 1, "g": 0, "i": {}}]') ->> 'reason', 'reset_refused', 'a second new game within a week is refused');
select tests.act_as_owner();
update internal.farms set new_game_at = now() - interval '7 days 1 minute' where owner_id = tests.user_id('ana');
select tests.act_as('ana');
select is(tests.sync(gen_random_uuid()::text, 6, (select doc from fresh),
  '[{"k": "reset", "s": "", "n": 1, "g": 0, "i": {}}]') ->> 'revision', '7', 'a week later a new game is allowed again');

-- A harvest with a seed back and a craft by its recipe are the actions' own gains: rice planted in this
-- write grows its four days over four nights.
select is(tests.sync(gen_random_uuid()::text, 7, tests.farm_doc(480, '{"rice": 2, "rice_seed": 1}', '{}', 4),
  '[{"k": "buy", "s": "rice_seed", "n": 1, "g": -20, "i": {"rice_seed": 1}},
    {"k": "plant", "s": "rice", "n": 1, "g": 0, "i": {"rice_seed": -1}},
    {"k": "night", "s": "sleep", "n": 1, "g": 0, "i": {}, "d": 1}, {"k": "night", "s": "sleep", "n": 1, "g": 0, "i": {}, "d": 2},
    {"k": "night", "s": "faint", "n": 1, "g": 0, "i": {}, "d": 3}, {"k": "night", "s": "sleep", "n": 1, "g": 0, "i": {}, "d": 4},
    {"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"rice": 2, "rice_seed": 1}, "x": {"eventId": "e1"}}]') ->> 'revision', '8',
  'a harvest of a plot planted since, with the crop''s yield and a seed back, is saved');
select tests.act_as_owner();
insert into internal.grants (owner_id, grant_id, kind, items)
  values (tests.user_id('ana'), 'a3333333-3333-4333-8333-333333333333', 'chop', '{"wood": 40}');
select tests.act_as('ana');
select is(tests.sync(gen_random_uuid()::text, 8, tests.farm_doc(480, '{"rice": 2, "rice_seed": 1, "wood": 20, "wooden_chest": 1}', '{}', 4),
  '[{"k": "grant", "s": "a3333333-3333-4333-8333-333333333333", "n": 1, "g": 0, "i": {"wood": 40}},
    {"k": "craft", "s": "wooden_chest", "n": 1, "g": 0, "i": {"wood": -20, "wooden_chest": 1}}]') ->> 'revision', '9',
  'a craft that took its recipe''s inputs is saved');

-- A town reward with the receipt the server issued, once.
select tests.act_as_owner();
insert into internal.grants (owner_id, grant_id, kind, gold)
  values (tests.user_id('ana'), 'daily:2026-12-16:first', 'receipt', 100);
select tests.act_as('ana');
create temp table crafted as select tests.farm_doc(580, '{"rice": 2, "rice_seed": 1, "wood": 20, "wooden_chest": 1}', '{}', 4) as doc;
grant select on crafted to authenticated;
select is(tests.sync(gen_random_uuid()::text, 9, (select doc from crafted),
  '[{"k": "reward", "s": "town:daily:2026-12-16:first", "n": 1, "g": 100, "i": {}}]') ->> 'revision', '10',
  'a town reward with its receipt is saved');
select is(tests.sync(gen_random_uuid()::text, 10, (select doc from crafted) || '{"gold": 680}',
  '[{"k": "reward", "s": "town:daily:2026-12-16:first", "n": 1, "g": 100, "i": {}}]') ->> 'reason', 'grant_taken',
  'the same receipt twice is refused');

-- Answers older than a week are dropped when the player's next answer is stored.
select tests.act_as_owner();
update internal.economy_operations set created_at = now() - interval '8 days'
  where operation_id = 'b0000000-0000-4000-8000-000000000001';
select tests.act_as('ana');
select tests.sync(gen_random_uuid()::text, 10, tests.farm_doc(500, '{}', '{}', 4), '[]');
select is((select count(*)::integer from internal.economy_operations where operation_id = 'b0000000-0000-4000-8000-000000000001'), 0,
  'a week-old answer is gone');

-- Every journal kind against a farm saved with a ripe rice plot, a young carrot plot, rice in the fridge,
-- day 10 processed: the forged form refused with its reason word, the honest form saved. Each write is
-- undone after its answer, so every row starts from the same saved farm.
select tests.act_as_owner();
select tests.create_user('cid');
create function tests.sync_undone(doc jsonb, ops jsonb) returns text
language plpgsql as $$
declare
  answer jsonb;
begin
  begin
    answer := public.player_farm_sync(gen_random_uuid(), 1, doc, ops);
    raise exception 'undo' using errcode = 'QMT01';
  exception when sqlstate 'QMT01' then
    null;
  end;
  return case when answer ->> 'result' = 'saved' then 'saved' else answer ->> 'reason' end;
end
$$;
-- Cid's saved bag, and a document: that bag changed by `changes`, the saved plots unless others are given, the
-- day processed, the gold and the rice in the fridge.
create function tests.cid_bag() returns jsonb
language sql as $$ select '{"rice": 10, "rice_seed": 5, "wood": 30, "carrot": 2, "potato": 3, "wild_cherry": 2}'::jsonb $$;
create function tests.cid_doc(changes jsonb, plots jsonb default null, day integer default 10, gold integer default 1000,
  fridge integer default 2) returns jsonb
language sql as $$
  select tests.farm_doc(gold, (select coalesce(jsonb_object_agg(key, total), '{}') from (
        select key, sum(value::integer) as total from (select * from jsonb_each(tests.cid_bag()) union all select * from jsonb_each(changes)) as e
        group by key) as t where total <> 0),
      jsonb_build_object('fridge', jsonb_build_array(jsonb_build_object('itemId', 'rice', 'quantity', fridge))), day)
    || jsonb_build_object('plots', coalesce(plots,
      '{"1_1": {"cropId": "rice", "daysGrown": 4, "isReady": true}, "2_2": {"cropId": "carrot", "daysGrown": 1}}'::jsonb))
$$;
select tests.act_as('cid');
select public.player_farm_load();
select tests.act_as_owner();
update internal.farms set protocol = 2, revision = 1, gold = 1000, last_processed_day = 10,
  time_state = '{"day": 11, "hour": 6, "minute": 0}',
  inventory = tests.farm_doc(0, tests.cid_bag()) -> 'inventory',
  plots = '{"1_1": {"cropId": "rice", "daysGrown": 4, "isReady": true}, "2_2": {"cropId": "carrot", "daysGrown": 1}}',
  house = '{"fridge": [{"itemId": "rice", "quantity": 2}]}'
  where owner_id = tests.user_id('cid');
select tests.act_as('cid');

create temp table kind_cases (kind text, label text, doc jsonb, ops jsonb, expected text);
insert into kind_cases values
  ('harvest', 'the ripe rice plot harvested and gone from the document',
    tests.cid_doc('{"rice": 2}', '{"2_2": {"cropId": "carrot", "daysGrown": 1}}'),
    '[{"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"rice": 2}}]', 'saved'),
  ('harvest', 'a harvested plot kept in the document to be harvested again',
    tests.cid_doc('{"rice": 2}'),
    '[{"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"rice": 2}}]', 'plots_mismatch'),
  ('harvest', 'a carrot two days short of ripe',
    tests.cid_doc('{"carrot": 1}', '{"1_1": {"cropId": "rice", "daysGrown": 4}}'),
    '[{"k": "harvest", "s": "carrot", "n": 1, "g": 0, "i": {"carrot": 1}}]', 'plots_mismatch'),
  ('plant', 'a seed taken for a new plot in the document',
    tests.cid_doc('{"rice_seed": -1}', '{"1_1": {"cropId": "rice", "daysGrown": 4}, "2_2": {"cropId": "carrot", "daysGrown": 1},
      "3_3": {"cropId": "rice", "daysGrown": 0}}'),
    '[{"k": "plant", "s": "rice", "n": 1, "g": 0, "i": {"rice_seed": -1}}]', 'saved'),
  ('plant', 'a plot planted without its seed',
    tests.cid_doc('{}', '{"1_1": {"cropId": "rice", "daysGrown": 4}, "2_2": {"cropId": "carrot", "daysGrown": 1},
      "3_3": {"cropId": "rice", "daysGrown": 0}}'),
    '[{"k": "plant", "s": "rice", "n": 1, "g": 0, "i": {}}]', 'not_allowed'),
  ('plant', 'two plots for one seed',
    tests.cid_doc('{"rice_seed": -1}'),
    '[{"k": "plant", "s": "rice", "n": 2, "g": 0, "i": {"rice_seed": -1}}]', 'not_allowed'),
  ('plant', 'a plot written into the document without a plant record',
    tests.cid_doc('{}', '{"1_1": {"cropId": "rice", "daysGrown": 4}, "2_2": {"cropId": "carrot", "daysGrown": 1},
      "9_9": {"cropId": "golden_rose", "daysGrown": 99, "isReady": true}}'),
    '[]', 'plots_mismatch'),
  ('plant', 'planted and harvested at once, with no night between',
    tests.cid_doc('{"rice": 4, "rice_seed": -1}', '{"2_2": {"cropId": "carrot", "daysGrown": 1}}'),
    '[{"k": "plant", "s": "rice", "n": 1, "g": 0, "i": {"rice_seed": -1}}, {"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"rice": 2}},
      {"k": "harvest", "s": "rice", "n": 1, "g": 0, "i": {"rice": 2}}]', 'plots_mismatch'),
  ('plant', 'a crop grown further than the nights allow',
    tests.cid_doc('{}', '{"1_1": {"cropId": "rice", "daysGrown": 4}, "2_2": {"cropId": "carrot", "daysGrown": 3}}'),
    '[]', 'plots_mismatch'),
  ('night', 'a night slept, the processed day one further',
    tests.cid_doc('{}', '{"1_1": {"cropId": "rice", "daysGrown": 4}, "2_2": {"cropId": "carrot", "daysGrown": 2}}', 11),
    '[{"k": "night", "s": "sleep", "n": 1, "g": 0, "i": {}, "d": 11}]', 'saved'),
  ('night', 'two days processed for one night',
    tests.cid_doc('{}', null, 12),
    '[{"k": "night", "s": "sleep", "n": 1, "g": 0, "i": {}, "d": 11}]', 'day_mismatch'),
  ('night', 'a night slept and the processed day left behind',
    tests.cid_doc('{}', null, 10),
    '[{"k": "night", "s": "faint", "n": 1, "g": 0, "i": {}, "d": 11}]', 'day_mismatch'),
  ('night', 'a night that brings gold',
    tests.cid_doc('{}', null, 11, 1100),
    '[{"k": "night", "s": "sleep", "n": 1, "g": 100, "i": {}, "d": 11}]', 'not_allowed'),
  ('cook', 'steamed rice from two rice',
    tests.cid_doc('{"rice": -2, "steamed_rice": 1}'),
    '[{"k": "cook", "s": "steamed_rice", "n": 1, "g": 0, "i": {"rice": -2, "steamed_rice": 1}}]', 'saved'),
  ('cook', 'steamed rice with one rice kept back by the kitchen profession',
    tests.cid_doc('{"rice": -1, "steamed_rice": 1}'),
    '[{"k": "cook", "s": "steamed_rice", "n": 1, "g": 0, "i": {"rice": -1, "steamed_rice": 1}}]', 'saved'),
  ('cook', 'a salad of any two vegetables and a cherry, twice, one plate doubled',
    tests.cid_doc('{"carrot": -1, "potato": -3, "wild_cherry": -2, "garden_salad": 3}'),
    '[{"k": "cook", "s": "garden_salad", "n": 2, "g": 0, "i": {"carrot": -1, "potato": -3, "wild_cherry": -2, "garden_salad": 3}}]', 'saved'),
  ('cook', 'a salad with a vegetable in place of its cherry',
    tests.cid_doc('{"carrot": -2, "potato": -1, "garden_salad": 1}'),
    '[{"k": "cook", "s": "garden_salad", "n": 1, "g": 0, "i": {"carrot": -2, "potato": -1, "garden_salad": 1}}]', 'not_allowed'),
  ('cook', 'a dish without its ingredients',
    tests.cid_doc('{"steamed_rice": 1}'),
    '[{"k": "cook", "s": "steamed_rice", "n": 1, "g": 0, "i": {"steamed_rice": 1}}]', 'not_allowed'),
  ('cook', 'a dish cooked from wood',
    tests.cid_doc('{"steamed_rice": 1, "wood": -2}'),
    '[{"k": "cook", "s": "steamed_rice", "n": 1, "g": 0, "i": {"wood": -2, "steamed_rice": 1}}]', 'not_allowed'),
  ('collect', 'an animal product the server cannot check',
    tests.cid_doc('{"potion": 99}'),
    '[{"k": "collect", "s": "chicken", "n": 1, "g": 0, "i": {"potion": 99}}]', 'no_rule'),
  ('gain', 'bred seeds the device decided',
    tests.cid_doc('{"dawn_tulip_seed": 3}'),
    '[{"k": "gain", "s": "breed", "n": 1, "g": 0, "i": {"dawn_tulip_seed": 3}}]', 'needs_grant'),
  ('born', 'a birth the server cannot check', tests.cid_doc('{}'),
    '[{"k": "born", "s": "chicken", "n": 1, "g": 0, "i": {}}]', 'no_rule'),
  ('keep', 'a missing hoe given back by the kit repair',
    tests.cid_doc('{"hoe": 1}'),
    '[{"k": "keep", "s": "tools", "n": 1, "g": 0, "i": {"hoe": 1}}]', 'saved'),
  ('keep', 'a hoe kept and moved to the fridge, then kept again',
    tests.cid_doc('{}')
      || '{"house": {"fridge": [{"itemId": "rice", "quantity": 2}, {"itemId": "hoe", "quantity": 2}]}}',
    '[{"k": "keep", "s": "tools", "n": 1, "g": 0, "i": {"hoe": 1}}, {"k": "move", "s": "fridge", "n": 1, "g": 0, "i": {"hoe": -1}},
      {"k": "keep", "s": "tools", "n": 1, "g": 0, "i": {"hoe": 1}}, {"k": "move", "s": "fridge", "n": 1, "g": 0, "i": {"hoe": -1}}]',
    'not_allowed'),
  ('move', 'rice into the fridge',
    tests.cid_doc('{"rice": -1}', null, 10, 1000, 3),
    '[{"k": "move", "s": "fridge", "n": 1, "g": 0, "i": {"rice": -1}}]', 'saved'),
  ('move', 'a move out and back in repeated to take rice the fridge never held',
    tests.cid_doc('{"rice": 3}', null, 10, 1000, 2),
    '[{"k": "move", "s": "fridge", "n": 1, "g": 0, "i": {"rice": 2}}, {"k": "move", "s": "fridge", "n": 1, "g": 0, "i": {"rice": 3}},
      {"k": "move", "s": "fridge", "n": 1, "g": 0, "i": {"rice": -2}}]', 'storage_mismatch'),
  ('tend', 'tilling and watering', tests.cid_doc('{}'),
    '[{"k": "tend", "s": "", "n": 1, "g": 0, "i": {}, "x": {"till": 2, "water": 3}}]', 'saved'),
  ('tend', 'watering that brings wood', tests.cid_doc('{"wood": 1}'),
    '[{"k": "tend", "s": "", "n": 1, "g": 0, "i": {"wood": 1}}]', 'not_allowed'),
  ('profession', 'a profession chosen', tests.cid_doc('{}'),
    '[{"k": "profession", "s": "tiller", "n": 1, "g": 0, "i": {}}]', 'saved'),
  ('spend', 'a dish eaten', tests.cid_doc('{"rice": -1}'),
    '[{"k": "spend", "s": "eat", "n": 1, "g": 0, "i": {"rice": -1}}]', 'saved'),
  ('spend', 'a spend that gives', tests.cid_doc('{"rice": 1}'),
    '[{"k": "spend", "s": "eat", "n": 1, "g": 0, "i": {"rice": 1}}]', 'not_allowed'),
  ('buy', 'clothes bought at their wardrobe price', tests.cid_doc('{}', null, 10, 700),
    '[{"k": "buy", "s": "clothing:hat_cap_blue", "n": 1, "g": -300, "i": {}}]', 'saved'),
  ('buy', 'clothes paid below their wardrobe price', tests.cid_doc('{}', null, 10, 900),
    '[{"k": "buy", "s": "clothing:hat_cap_blue", "n": 1, "g": -100, "i": {}}]', 'not_allowed'),
  ('buy', 'a coin-machine piece paid in gold', tests.cid_doc('{}', null, 10, 900),
    '[{"k": "buy", "s": "clothing:coin_top_overalls", "n": 1, "g": -100, "i": {}}]', 'not_allowed'),
  ('buy', 'clothes the wardrobe does not have', tests.cid_doc('{}', null, 10, 900),
    '[{"k": "buy", "s": "clothing:rose_shirt", "n": 1, "g": -100, "i": {}}]', 'not_allowed'),
  ('buy', 'a recipe sheet at its price', tests.cid_doc('{}', null, 10, 820),
    '[{"k": "buy", "s": "recipe_chair_wood", "n": 1, "g": -180, "i": {}}]', 'saved'),
  ('buy', 'a recipe sheet for one gold', tests.cid_doc('{}', null, 10, 999),
    '[{"k": "buy", "s": "recipe_chair_wood", "n": 1, "g": -1, "i": {}}]', 'not_allowed'),
  ('sell', 'a sale written in the journal instead of made by the market', tests.cid_doc('{"rice": -1}', null, 10, 1018),
    '[{"k": "sell", "s": "", "n": 1, "g": 18, "i": {"rice": -1}}]', 'sold_by_server'),
  ('build', 'a building paid for', tests.cid_doc('{"wood": -10}', null, 10, 700),
    '[{"k": "build", "s": "coop", "n": 1, "g": -300, "i": {"wood": -10}}]', 'saved'),
  ('breed', 'flowers given to a cross', tests.cid_doc('{"rice_seed": -1}'),
    '[{"k": "breed", "s": "tulip_daisy", "n": 1, "g": 0, "i": {"rice_seed": -1}}]', 'saved'),
  ('animal', 'an animal bought that lays eggs at once', tests.cid_doc('{"egg": 5}', null, 10, 900),
    '[{"k": "animal", "s": "chicken", "n": 1, "g": -100, "i": {"egg": 5}}]', 'not_allowed'),
  ('request', 'a resident request the server never issued', tests.cid_doc('{"rice": -2}', null, 10, 1500),
    '[{"k": "request", "s": "req-1", "n": 1, "g": 500, "i": {"rice": -2}}]', 'unknown_request'),
  ('unknown', 'a loss no action claimed', tests.cid_doc('{"rice": -1}'),
    '[{"k": "unknown", "s": "", "n": 1, "g": 0, "i": {"rice": -1}}]', 'saved'),
  ('document', 'a processed day the nights never reached', tests.cid_doc('{}', null, 99999990),
    '[]', 'day_mismatch'),
  ('document', 'a clock ahead of the processed day', tests.cid_doc('{}')
      || '{"timeState": {"day": 40, "hour": 6, "minute": 0}}', '[]', 'day_mismatch'),
  ('document', 'the processed day moved back', tests.cid_doc('{}', null, 3), '[]', 'day_mismatch');
grant select on kind_cases to authenticated;

select is(tests.sync_undone(c.doc, c.ops), c.expected, c.kind || ': ' || c.label) from kind_cases as c;
-- A farm saved with its clock a day behind its processed day (made before new farms started on day
-- index 0): its first night brings the clock up to the processed day and processes nothing.
select tests.act_as_owner();
update internal.farms set time_state = '{"day": 10, "hour": 6, "minute": 0}' where owner_id = tests.user_id('cid');
select tests.act_as('cid');
select is(tests.sync_undone(tests.cid_doc('{}', null, 10) || '{"timeState": {"day": 11, "hour": 6, "minute": 0}}',
  '[{"k": "night", "s": "sleep", "n": 1, "g": 0, "i": {}, "d": 10}]'), 'saved',
  'a clock behind its processed day catches up with a night, the processed day unchanged');

select is((select count(distinct kind)::integer from internal.journal_kinds
    where kind not in (select kind from kind_cases) and kind not in ('craft', 'reward', 'grant', 'drop', 'pickup', 'debug', 'reset',
      'upgrade', 'feed')), 0,
  'every journal kind has a row here or above');

-- A farm whose economy the device keeps does not take journal writes.
select tests.act_as_owner();
update internal.farms set protocol = 1 where owner_id = tests.user_id('ana');
select tests.act_as('ana');
select throws_ok($$ select tests.sync(gen_random_uuid()::text, 10, tests.farm_doc(500, '{}'), '[]') $$,
  'P0001', 'sync_not_offered', 'a protocol 1 farm refuses the sync');

select * from finish();
rollback;
