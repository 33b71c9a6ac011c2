-- World actions: each kind decided by the server with its own rolls, per-node state (felled pines,
-- cleared plants, searched today, cherries, loot), a grant issued once per action id, and refusals.
begin;
select plan(38);

select tests.act_as_owner();
update internal.server_settings set value = '2' where key = 'new_farm_protocol';
select tests.create_user('ana');
select tests.create_user('ben');
insert into internal.world_node_catalog (node, kind, details) values ('loot:chest_1', 'loot', '{"item": "coin_bag", "quantity": 2}');
select tests.act_as('ana');
select public.player_farm_load();
select tests.act_as('ben');
select public.player_farm_load();
select tests.act_as_owner();
update internal.farms set world_seed = 12345, last_processed_day = 20,
  inventory = jsonb_set(jsonb_set(internal.empty_bag(), '{0}', '{"itemId": "axe", "quantity": 1}'),
    '{1}', '{"itemId": "basic_pickaxe", "quantity": 1}')
  where owner_id = tests.user_id('ana');

-- In order: each case sees the state the ones before it left. `lived` is the farm's processed day when the
-- action is asked (the nights its accepted writes carried); `item` granted between lo and hi.
create temp table world_cases (n integer, label text, kind text, node text, day integer, lived integer, result text, item text,
  lo integer, hi integer);
insert into world_cases values
  (1, 'a pine is felled for wood', 'chop', 'pine:pine_02', 20, 20, 'granted', 'wood', 3, 5),
  (2, 'a felled pine cannot be felled again', 'chop', 'pine:pine_02', 20, 20, 'felled', null, null, null),
  (3, 'a pine the forest does not have', 'chop', 'pine:nope', 20, 20, 'no_node', null, null, null),
  (4, 'a day two nights ahead of the processed day', 'chop', 'pine:pine_01', 22, 20, 'bad_day', null, null, null),
  (5, 'a farm tree is cleared for wood', 'clear', 'clear:farm_tree_01', 20, 20, 'granted', 'wood', 3, 5),
  (6, 'a farm bush is cleared for fiber', 'clear', 'clear:farm_bush_1', 20, 20, 'granted', 'fiber', 1, 1),
  (7, 'a cleared plant stays cleared', 'clear', 'clear:farm_bush_1', 20, 20, 'cleared', null, null, null),
  (8, 'a forest weed is pulled', 'weed', 'weed:weed_1', 20, 20, 'granted', 'fiber', 1, 2),
  (9, 'the same weed the same day', 'weed', 'weed:weed_1', 20, 20, 'searched', null, null, null),
  (10, 'a bush is searched', 'bush', 'bush:forest_bush_1', 20, 20, 'granted', null, null, null),
  (11, 'the same bush the same day', 'bush', 'bush:forest_bush_1', 20, 20, 'searched', null, null, null),
  (12, 'a rock that is not out today', 'rock', 'rock:rock_1', 20, 20, 'no_rock', null, null, null),
  (13, 'a cherry is picked', 'cherry', 'cherry:cherry_1', 20, 20, 'granted', 'wild_cherry', 1, 1),
  (14, 'a second cherry', 'cherry', 'cherry:cherry_1', 20, 20, 'granted', 'wild_cherry', 1, 1),
  (15, 'the last cherry', 'cherry', 'cherry:cherry_1', 20, 20, 'granted', 'wild_cherry', 1, 1),
  (16, 'an emptied cherry bush', 'cherry', 'cherry:cherry_1', 20, 20, 'empty', null, null, null),
  (17, 'one-time loot', 'loot', 'loot:chest_1', 20, 20, 'granted', 'coin_bag', 2, 2),
  (18, 'loot already taken', 'loot', 'loot:chest_1', 20, 20, 'looted', null, null, null),
  (19, 'a kind this server does not decide', 'monster', 'monster:m1', 20, 20, 'not_offered', null, null, null),
  (20, 'the weed again the morning after a night whose write is on its way', 'weed', 'weed:weed_1', 21, 20, 'granted', 'fiber', 1, 2),
  (21, 'the stump grew back on day 22 for this world seed', 'chop', 'pine:pine_02', 22, 22, 'granted', 'wood', 3, 5),
  (22, 'a rock that is out today is broken', 'rock', 'rock:rock_1', 22, 22, 'granted', 'stone', 1, 2),
  (23, 'the same rock the same day', 'rock', 'rock:rock_1', 22, 22, 'searched', null, null, null),
  (24, 'cherries two days after emptying', 'cherry', 'cherry:cherry_1', 22, 22, 'empty', null, null, null),
  (25, 'pebbles that are out today', 'pebbles', 'pebbles:pebbles_1', 23, 23, 'granted', 'stone', 1, 2),
  (26, 'cherries three days after emptying', 'cherry', 'cherry:cherry_1', 23, 23, 'granted', 'wild_cherry', 1, 1);
grant select on world_cases to authenticated;

-- The processed day the farm's accepted writes reached (set behind the policies).
create function tests.set_processed_day(label text, day integer) returns void
language sql security definer as $$
  update internal.farms set last_processed_day = day where owner_id = tests.user_id(label)
$$;

create function tests.world_case_results() returns setof text
language plpgsql as $$
declare
  c record;
  a jsonb;
begin
  for c in select * from world_cases order by n loop
    perform tests.set_processed_day('ana', c.lived);
    a := public.world_act(gen_random_uuid(), c.kind, jsonb_build_object('node', c.node, 'day', c.day, 'minute', 600));
    return next is(
      coalesce(a ->> 'reason', a ->> 'result') || case when c.item is null then '' else
        format(' %s in range: %s, nothing else: %s', c.item, (a -> 'items' ->> c.item)::integer between c.lo and c.hi,
          (a -> 'items') - c.item = '{}') end,
      c.result || case when c.item is null then '' else format(' %s in range: t, nothing else: t', c.item) end,
      c.label);
  end loop;
end
$$;

select tests.act_as('ana');
select * from tests.world_case_results();

-- Every granted action left one grant to take, listed in the load answer until a write takes it.
select is(jsonb_array_length(public.player_farm_load() -> 'economy' -> 'openGrants'),
  (select count(*)::integer from world_cases where result = 'granted'), 'each granted action is one open grant');
select is(public.player_farm_load() #> '{economy,world,nodes,pine:pine_02}', '{"felledOnDay": 22}',
  'the load answer carries the felled pine');

-- The same action id answers again and grants nothing more.
select is((public.world_act('d0000000-0000-4000-8000-000000000001', 'weed', '{"node": "weed:weed_2", "day": 22}') -> 'items')
  = (public.world_act('d0000000-0000-4000-8000-000000000001', 'weed', '{"node": "weed:weed_2", "day": 22}') -> 'items'),
  true, 'a repeated action id answers the same yield');
select is((select count(*)::integer from internal.grants where grant_id = 'd0000000-0000-4000-8000-000000000001'), 1,
  'a repeated action id issued one grant');

-- A once-a-day node pays once per day the farm lived, however many acts name whichever days: forty
-- searches of one bush over days 23 to 62 with day 23 processed pay for day 23 and the night on its way
-- (24) only; each further accepted night opens one more day.
select tests.act_as_owner();
create function tests.bush_grants(first_day integer, acts integer) returns integer
language plpgsql as $$
declare
  granted integer := 0;
  i integer;
begin
  for i in 0 .. acts - 1 loop
    if public.world_act(gen_random_uuid(), 'bush', jsonb_build_object('node', 'bush:forest_bush_2', 'day', first_day + i))
        ->> 'result' = 'granted' then
      granted := granted + 1;
    end if;
  end loop;
  return granted;
end
$$;
select tests.act_as('ana');
select is(tests.bush_grants(23, 40), 2, 'forty acts on a once-a-day bush pay for the processed day and the night on its way');
select is(tests.bush_grants(23, 40), 0, 'the same days asked again pay nothing');
select tests.set_processed_day('ana', 24);
select is(tests.bush_grants(23, 40), 1, 'one more accepted night pays one more day');
select is(public.world_act(gen_random_uuid(), 'weed', '{"node": "weed:weed_2", "day": 99999990}') ->> 'reason', 'bad_day',
  'a day far beyond the processed day is refused');

-- Tools are checked in the saved bag; another player's world is separate.
select tests.act_as('ben');
select is(public.world_act(gen_random_uuid(), 'chop', '{"node": "pine:pine_02", "day": 1}') ->> 'reason', 'no_axe',
  'felling needs an axe in the bag');
select is(public.world_act(gen_random_uuid(), 'rock', '{"node": "rock:rock_1", "day": 1}') ->> 'reason', 'no_pickaxe',
  'breaking a rock needs a pickaxe in the bag');
select is(public.world_act(gen_random_uuid(), 'weed', '{"node": "weed:weed_1", "day": 1}') ->> 'result', 'granted',
  'another player''s forest has its own searched-today state');

select tests.act_as_owner();
update internal.farms set protocol = 1 where owner_id = tests.user_id('ben');
select tests.act_as('ben');
select is(public.world_act(gen_random_uuid(), 'weed', '{"node": "weed:weed_3", "day": 1}') ->> 'reason', 'no_authority',
  'a farm whose economy the device keeps has no world authority');

select * from finish();
rollback;
