-- The mine kept by the server: floors entered with the client's rock cells (kinds decided here), each rock
-- granted once per cycle, forged rocks refused, another player's mine untouched, the early reset's fee taken
-- by the farm's write before the mine opens again, and the seven-day cycle.
begin;
select plan(41);

select tests.act_as_owner();
update internal.server_settings set value = '2' where key = 'new_farm_protocol';
select tests.create_user('ana');
select tests.create_user('ben');
select tests.act_as('ben');
select public.player_farm_load();
select tests.act_as('ana');
select public.player_farm_load();
select tests.act_as_owner();
update internal.farms set last_processed_day = 3, gold = 100,
  inventory = jsonb_set(internal.empty_bag(), '{0}', '{"itemId": "basic_pickaxe", "quantity": 1}')
  where owner_id = tests.user_id('ana');

create function tests.floor_(n integer, nodes jsonb default null, day integer default 3) returns jsonb
language sql as $$ select public.world_mine_floor(day, n, nodes) $$;
create function tests.break_(node text, floor_no integer default 1, cycle integer default 1, day integer default 3) returns jsonb
language sql as $$ select public.world_act(gen_random_uuid(), 'mine',
  jsonb_build_object('node', node, 'cycle', cycle, 'floor', floor_no, 'day', day, 'minute', 600)) $$;
-- Twenty cells of row 5, columns 10 … 29.
create function tests.row_cells() returns jsonb
language sql as $$ select jsonb_agg(x || '_5' order by x) from generate_series(10, 29) as x $$;

select tests.act_as('ana');
select is(tests.floor_(c.n, c.nodes, c.day) ->> 'reason', c.reason, 'floor refused: ' || c.label)
from (values
  ('the first visit needs the rock cells', 1, null::jsonb, 3, 'need_nodes'),
  ('a cell outside the cave', 1, '["44_3"]', 3, 'bad_nodes'),
  ('a cell twice', 1, '["4_3", "4_3"]', 3, 'bad_nodes'),
  ('more rocks than the floor holds', 1, (select jsonb_agg(x || '_' || y) from generate_series(1, 9) as x, generate_series(1, 3) as y), 3, 'bad_nodes'),
  ('not a cell', 1, '["4-3"]', 3, 'bad_nodes'),
  ('a floor below stairs not found', 3, '["4_3"]', 3, 'not_reached'),
  ('floor 21', 21, null, 3, 'bad_floor'),
  ('a day two nights ahead of the farm', 1, '["4_3"]', 5, 'bad_day')
) as c(label, n, nodes, day, reason);

select tests.act_as('ana');
create temp table first_floor as select tests.floor_(1, tests.row_cells()) as answer;
grant select on first_floor to authenticated;
select is(answer ->> 'result', 'ok', 'floor 1 is entered with its rock cells') from first_floor;
select is((select array_agg(k order by k) from jsonb_object_keys(answer #> '{mine,floors,1,nodes}') as k),
  (select array_agg(c order by c) from jsonb_array_elements_text(tests.row_cells()) as c), 'the server lists exactly those rocks') from first_floor;
select ok((select bool_and(v in ('stone', 'copper')) from jsonb_each_text(answer #> '{mine,floors,1,nodes}') as n(k, v)),
  'their kinds are the upper band''s') from first_floor;
select is(answer #>> '{mine,deepestThisCycle}', '1', 'floor 1 is the deepest this cycle') from first_floor;
select is(tests.floor_(1) #> '{mine,floors,1,nodes}', answer #> '{mine,floors,1,nodes}',
  'a floor entered again keeps its rocks and kinds') from first_floor;

-- Breaking: each rock once, with what its kind gives; anything the server did not list is refused.
create temp table first_break as select tests.break_('10_5') as answer;
grant select on first_break to authenticated;
select is(answer ->> 'result', 'granted', 'a listed rock is broken') from first_break;
select ok(case (select answer #>> '{mine,floors,1,nodes,10_5}' from first_floor)
    when 'stone' then (b.answer -> 'items') ?& array['stone'] and not (b.answer -> 'items') ?| array['copper_ore', 'coal']
    else (b.answer -> 'items') ? 'copper_ore' end, 'it gives what its kind gives') from first_break as b;
select is((select items from internal.grants where grant_id = b.answer ->> 'grant'), b.answer -> 'items',
  'the grant the farm takes is what was answered') from first_break as b;
select is(tests.break_(c.node, c.floor_no, c.cycle) ->> 'reason', c.reason, 'break refused: ' || c.label)
from (values
  ('the same rock again', '10_5', 1, 1, 'no_rock'),
  ('a rock the server never listed', '40_20', 1, 1, 'no_rock'),
  ('a rock of a floor not entered', '10_5', 2, 1, 'no_rock'),
  ('a rock of another cycle', '11_5', 1, 2, 'old_cycle'),
  ('no floor', '11_5', 0, 1, 'bad_floor')
) as c(label, node, floor_no, cycle, reason);
select is(public.world_act(gen_random_uuid(), 'mine', '{"node": "11_5", "cycle": 1, "floor": 1, "day": 3, "minute": 1, "kind": "rare"}')
  -> 'items' ? 'rare_ore', false, 'a kind named by the client counts for nothing');

select tests.act_as_owner();
update internal.farms set inventory = internal.empty_bag() where owner_id = tests.user_id('ana');
select tests.act_as('ana');
select is(tests.break_('12_5') ->> 'reason', 'no_pickaxe', 'no pickaxe in the bag breaks nothing');
select tests.act_as_owner();
update internal.farms set inventory = jsonb_set(internal.empty_bag(), '{0}', '{"itemId": "basic_pickaxe", "quantity": 1}')
  where owner_id = tests.user_id('ana');

-- Another player: their own mine, none of ana's rocks.
select tests.act_as('ben');
select is(tests.break_('12_5', 1, 1, 0) ->> 'reason', 'no_rock', 'another player''s rock is not theirs to break');
select is((select count(*)::integer from internal.mine_records), 1, 'a player reads only their own mine');
select tests.act_as_owner();
select is((select jsonb_array_length(floors #> '{1,destroyed}') from internal.mine_records where owner_id = tests.user_id('ana')), 2,
  'ana''s floor has the two rocks she broke');

-- Breaking every rock shows the stairs (certain by 85 % broken), and floor 2 opens.
select tests.act_as('ana');
select is((select count(*)::integer from jsonb_array_elements_text(tests.row_cells()) as c
  where c not in ('10_5', '11_5') and tests.break_(c) ->> 'result' = 'granted'), 18, 'every other rock of the floor is broken once');
select is((tests.floor_(1) #>> '{mine,floors,1,stairs}')::boolean, true, 'the stairs show once the floor is broken');
select is(tests.floor_(2) ->> 'reason', 'need_nodes', 'the floor under the stairs may be entered');
select is(tests.floor_(2, '["3_3"]') #>> '{mine,deepestThisCycle}', '2', 'and is the deepest this cycle');
select is(public.player_farm_load() #> '{economy,world,mine,deepestThisCycle}', '2', 'the farm load carries the mine record');

-- The early reset: 500 G and 100 G a floor reached, owed until the farm's write takes it.
select is(public.world_act(gen_random_uuid(), 'mine_reset', '{"day": 3, "minute": 700}') ->> 'reason', 'gold', 'a reset the farm cannot pay');
select tests.act_as_owner();
update internal.farms set gold = 1000 where owner_id = tests.user_id('ana');
select tests.act_as('ana');
create temp table reset_ as select public.world_act('a1111111-1111-4111-8111-111111111111', 'mine_reset', '{"day": 3, "minute": 700}') as answer;
grant select on reset_ to authenticated;
select is(jsonb_build_object('result', answer ->> 'result', 'gold', answer -> 'gold', 'cycle', answer #> '{mine,cycle}', 'floors', answer #> '{mine,floors}'),
  '{"result": "granted", "gold": -700, "cycle": 2, "floors": {}}', 'a reset costs 700 G after floor 2 and starts cycle 2') from reset_;
select is(tests.floor_(1) ->> 'reason', 'reset_unpaid', 'the mine stays shut until the fee is taken');
select is(public.world_act(gen_random_uuid(), 'mine_reset', '{"day": 3, "minute": 701}') ->> 'reason', 'reset_unpaid', 'and is not reset again');
select is(public.player_farm_sync(gen_random_uuid(), 0,
    jsonb_build_object('protocol', 2, 'plots', '{}'::jsonb, 'gold', 300, 'lastProcessedDay', 3,
      'timeState', jsonb_build_object('day', 4, 'hour', 8, 'minute', 0), 'house', '{}'::jsonb, 'forest', '{}'::jsonb, 'mine', null,
      'skills', '{}'::jsonb, 'stamina', '{}'::jsonb,
      'inventory', jsonb_set(internal.empty_bag(), '{0}', '{"itemId": "basic_pickaxe", "quantity": 1}')),
    '[{"k": "grant", "s": "a1111111-1111-4111-8111-111111111111", "n": 1, "g": -700, "i": {}}]') ->> 'result',
  'saved', 'the farm pays the fee by taking the reset''s grant');
select is(tests.floor_(1) ->> 'reason', 'need_nodes', 'then the new cycle''s floor 1 opens');

-- Seven days on, a new cycle replaces the old one.
select tests.act_as_owner();
update internal.mine_records set start_day = 0, checkpoints = '{5}' where owner_id = tests.user_id('ana');
update internal.farms set last_processed_day = 7 where owner_id = tests.user_id('ana');
select tests.act_as('ana');
select is(jsonb_build_object('cycle', m -> 'cycle', 'startDay', m -> 'startDay', 'checkpoints', m -> 'checkpoints'),
  '{"cycle": 3, "startDay": 7, "checkpoints": []}', 'a cycle seven days old is replaced')
  from (select tests.floor_(1, null, 7) -> 'mine' as m) as answered;

-- The ore box of floor 10: once per cycle.
select tests.act_as_owner();
update internal.mine_records set floors = '{"10": {"nodes": {}, "destroyed": [], "stairs": true, "stairsAt": null, "treasureOpened": false}}'
  where owner_id = tests.user_id('ana');
select tests.act_as('ana');
select ok((select (i ->> 'gold_ore')::integer between 3 and 5 and (i ->> 'crystal')::integer between 2 and 4
  from (select public.world_act(gen_random_uuid(), 'treasure', '{"node": "treasure:10", "cycle": 3, "floor": 10, "day": 7, "minute": 9}') -> 'items' as i) as b),
  'the ore box gives gold ore and crystal');
select is(public.world_act(gen_random_uuid(), 'treasure', '{"node": "treasure:10", "cycle": 3, "floor": 10, "day": 7, "minute": 9}') ->> 'reason',
  'no_treasure', 'and is empty the second time');

select tests.act_as_anon();
select throws_ok($$ select public.world_mine_floor(0, 1, null) $$, '42501', null, 'a caller without a sign-in may not ask');

select * from finish();
rollback;
