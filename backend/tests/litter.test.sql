-- The starter litter the server keeps: the server lays the same litter as the game's generator for a
-- seed (golden layouts from the TypeScript generator), registers its own layout for the seed and refuses a
-- registration without one, keeps the first registration, and clearing a piece is a
-- world action with the server's own drops. The hashes every client shares give the same numbers.
begin;
select plan(24);

-- FNV-1a golden vectors, the same as the clients' (UTF-8 bytes for the Thai text).
select is(internal.fnv1a32(v.input), v.expected, format('fnv1a32(%L)', v.input))
from (values ('', 2166136261), ('a', 3826002220), ('foobar', 3214735720), ('quillowmeade-fog', 125312387),
  ('ข้าว', 3992105114)) as v(input, expected);

select tests.act_as_owner();
update internal.server_settings set value = '2' where key = 'new_farm_protocol';
select tests.create_user('ana');
select tests.create_user('ben');
select tests.act_as('ana');
select public.player_farm_load();
select tests.act_as('ben');
select public.player_farm_load();
select tests.act_as_owner();
update internal.farms set inventory = jsonb_set(internal.empty_bag(), '{0}', '{"itemId": "basic_pickaxe", "quantity": 1}')
  where owner_id = tests.user_id('ana');

-- The litter the game's generator lays on the farm map (backend/local/world-reference.sh --golden <seed>).
create temp table golden (seed bigint, items jsonb);
insert into golden values
  (2024, '[["thicket",5,3,0],["sapling",2,43,0],["weed",1,4,1],["stone",2,39,2],["boulder",2,40,2],["sapling",2,21,3],["stone",2,41,3],["stone",2,38,4],["stone",1,39,4],["branch",2,21,10],["stone",1,23,10],["branch",2,24,10],["branch",1,27,10],["thicket",5,0,11],["weed",2,6,11],["branch",2,8,11],["weed",2,20,11],["weed",1,21,11],["branch",1,23,11],["stone",1,30,11],["weed",1,31,11],["sapling",3,7,12],["branch",1,18,12],["stone",1,19,12],["branch",1,22,12],["weed",2,23,12],["stone",2,30,12],["stone",1,31,12],["branch",1,18,13],["weed",1,19,13],["branch",2,20,13],["weed",1,22,13],["sapling",2,29,13],["stone",1,31,13],["weed",1,35,13],["sapling",2,17,14],["boulder",3,32,14],["weed",2,35,14],["branch",2,28,15],["weed",2,33,15],["weed",1,35,15],["sapling",1,12,17],["branch",1,18,17],["weed",1,19,17],["sapling",2,28,17],["weed",2,32,17],["weed",1,33,17],["weed",2,34,17],["branch",2,19,18],["weed",1,28,18],["branch",1,30,18],["branch",2,12,19],["sapling",3,17,19],["branch",1,30,19],["stone",1,33,19],["stone",1,35,19],["sapling",3,12,20],["weed",2,14,20],["weed",2,16,20],["sapling",3,28,20],["stone",1,34,20],["weed",1,14,21],["weed",1,15,21],["stone",1,16,21],["stone",1,17,21],["branch",1,32,21],["weed",2,41,21],["stone",1,16,22],["weed",2,17,22],["branch",1,31,22],["stump",1,38,22],["branch",1,39,22],["thicket",3,41,22],["weed",2,42,23],["weed",1,3,24],["weed",2,5,24],["weed",1,6,24],["weed",2,32,24],["weed",2,40,24],["branch",2,42,24],["thicket",5,4,25],["stone",1,5,25],["thicket",4,33,25],["thicket",2,37,25],["stump",1,43,25]]'),
  (1, '[["thicket",4,18,0],["weed",1,19,0],["sapling",2,20,0],["branch",1,18,1],["branch",2,13,10],["stone",1,21,10],["branch",2,22,10],["weed",2,24,10],["sapling",1,6,11],["branch",2,7,11],["weed",2,14,11],["stone",2,19,11],["weed",2,20,11],["weed",1,21,11],["weed",2,23,11],["sapling",3,13,12],["sapling",1,16,12],["stone",1,21,12],["weed",2,22,12],["stone",1,23,12],["stone",1,25,12],["branch",2,26,12],["branch",2,28,12],["sapling",3,32,12],["weed",2,19,13],["weed",1,21,13],["weed",2,22,13],["branch",2,23,13],["stone",1,25,13],["weed",1,26,13],["boulder",2,34,13],["stone",1,26,14],["stone",2,33,14],["stone",1,35,14],["sapling",2,17,15],["weed",1,18,15],["weed",2,25,15],["branch",2,19,16],["thicket",3,21,16],["weed",1,22,16],["stone",1,24,16],["stone",1,25,16],["weed",2,28,16],["stone",1,24,17],["branch",2,28,17],["weed",2,29,17],["sapling",1,34,17],["weed",2,19,18],["sapling",1,27,18],["branch",2,34,18],["branch",1,20,19],["weed",2,26,19],["weed",2,34,19],["branch",2,35,19],["stone",2,22,20],["stone",2,23,20],["branch",2,29,20],["sapling",1,33,20],["sapling",2,36,20],["weed",1,22,21],["stone",1,23,21],["branch",1,35,21],["weed",1,40,21],["thicket",5,41,21],["weed",2,15,22],["weed",1,26,22],["boulder",1,41,22],["stone",1,42,22],["thicket",4,14,23],["thicket",1,25,23],["thicket",2,26,23],["weed",2,30,23],["branch",1,35,23],["weed",1,42,23],["weed",2,27,24],["thicket",1,31,24],["weed",1,32,24],["stump",1,33,24],["branch",2,34,24],["weed",1,31,25]]'),
  (4000000000, '[["stump",1,20,0],["boulder",1,38,0],["weed",2,34,1],["stone",1,39,1],["weed",1,28,2],["branch",2,30,2],["thicket",1,34,2],["stone",2,27,3],["stone",1,28,3],["stone",2,29,3],["weed",1,29,4],["stone",1,30,4],["weed",2,42,4],["stone",1,30,5],["stump",1,42,6],["branch",2,43,7],["sapling",1,6,9],["weed",2,21,10],["stone",1,22,10],["branch",1,23,10],["weed",2,24,10],["stone",2,19,11],["stone",1,21,11],["branch",2,22,11],["stone",2,24,11],["branch",1,33,11],["branch",2,34,11],["sapling",3,6,12],["weed",1,20,12],["branch",2,21,12],["weed",1,22,12],["weed",1,27,12],["weed",2,28,12],["branch",1,30,12],["branch",1,19,13],["stone",2,21,13],["weed",2,22,13],["sapling",3,26,13],["weed",2,27,13],["weed",2,28,13],["sapling",1,35,13],["branch",2,39,13],["weed",2,28,14],["weed",1,38,14],["branch",2,18,15],["stone",2,24,15],["weed",1,23,16],["stone",2,24,16],["weed",2,33,16],["thicket",4,43,16],["sapling",2,13,17],["branch",2,19,17],["sapling",3,25,17],["branch",1,28,17],["branch",1,29,17],["sapling",2,34,17],["sapling",3,37,17],["weed",2,42,17],["weed",1,12,18],["weed",2,16,18],["stone",2,28,18],["weed",2,34,18],["weed",1,36,18],["thicket",4,14,19],["thicket",3,15,19],["branch",1,23,19],["weed",2,28,19],["weed",2,29,19],["weed",1,30,19],["sapling",3,31,19],["branch",2,32,19],["weed",1,14,20],["weed",1,30,20],["stone",2,31,20],["sapling",3,34,20],["stone",1,30,21],["stone",1,32,21],["branch",1,35,21],["stump",1,26,23],["branch",2,3,24],["thicket",1,37,25],["weed",1,38,25]]');
grant select on golden to authenticated;

select is(internal.lay_out_litter(g.seed), g.items, format('the server lays the same litter as the game for seed %s', g.seed))
from golden as g;

-- Registrations without a seed the server can lay from; each refusal leaves nothing registered.
create temp table forged (label text, items jsonb);
insert into forged values
  ('a bare list of pieces', '[["weed", 1, 4, 1]]'),
  ('pieces by id', '{"debris_4_1": {"kind": "weed", "variant": 1, "x": 4, "y": 1}}'),
  ('a seed that is not a number', '{"v": 1, "seed": "2024", "items": []}'),
  ('a seed past 32 bits', '{"v": 1, "seed": 4294967296, "items": []}'),
  ('something that is not a layout', '"weeds"');
grant select on forged to authenticated;
select tests.act_as('ben');
select throws_ok(format('select public.world_debris_layout(%L)', f.items), 'P0001', 'invalid_layout', 'refused: ' || f.label)
from forged as f;
select is(public.world_debris_layout('{"v": 1, "seed": 2024, "items": [["boulder", 1, 21, 10], ["boulder", 1, 22, 10]]}') -> 'items',
  public.player_farm_load() #> '{economy,world,debris,items}', 'with a seed the server registers its own litter');
select is((select count(*)::integer from jsonb_object_keys(public.player_farm_load() #> '{economy,world,debris,items}')),
  (select jsonb_array_length(items) from golden where seed = 2024), 'and none of the pieces the client added');

select tests.act_as('ana');
select is((select jsonb_build_object('pieces', (select count(*) from jsonb_object_keys(a -> 'items')), 'boulder', a #> '{items,debris_40_2}',
    'cleared', a -> 'cleared') from public.world_debris_layout((select jsonb_build_object('v', 1, 'seed', 2024, 'items', items) from golden where seed = 2024)) as a),
  jsonb_build_object('pieces', (select jsonb_array_length(items) from golden where seed = 2024),
    'boulder', '{"kind": "boulder", "variant": 2, "x": 40, "y": 2}'::jsonb, 'cleared', '[]'::jsonb),
  'the pieces of the seed are registered with their kinds and variants');
select is(public.world_debris_layout('[["weed", 1, 4, 1]]') -> 'items', public.world_debris_layout(null) -> 'items',
  'a later registration answers the first one');

-- Clearing pieces.
select is(public.world_act(gen_random_uuid(), 'debris', '{"node": "debris:debris_4_1", "day": 1}') -> 'items', '{"fiber": 1}',
  'a weed gives one fiber');
select is(public.world_act(gen_random_uuid(), 'debris', '{"node": "debris:debris_4_1", "day": 1}') ->> 'reason', 'cleared',
  'a cleared piece is gone');
select ok(stone between 3 and 5, 'a boulder gives 3 to 5 stone')
from (select (public.world_act(gen_random_uuid(), 'debris', '{"node": "debris:debris_40_2", "day": 1}') -> 'items' ->> 'stone')::integer
  as stone) as boulder;
select is(public.world_act(gen_random_uuid(), 'debris', '{"node": "debris:debris_3_0", "day": 1}') ->> 'reason', 'no_axe',
  'a thicket needs an axe');
select is(public.world_act(gen_random_uuid(), 'debris', '{"node": "debris:debris_0_0", "day": 1}') ->> 'reason', 'no_node',
  'a piece the farm does not have');
select is(public.player_farm_load() #> '{economy,world,debris,cleared}', '["debris_40_2", "debris_4_1"]',
  'the load answer lists the cleared pieces');

-- A new game forgets the litter, so the next one can be registered.
select tests.act_as_owner();
select internal.start_new_game(tests.user_id('ana'));
select tests.act_as('ana');
select is(public.player_farm_load() #> '{economy,world,debris}', 'null', 'a new game has no litter until it registers one');

select * from finish();
rollback;
