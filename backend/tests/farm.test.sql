-- Loading makes the farm once; saving checks the revision, validates the document and keeps
-- every player's farm private. These are farms whose client saves its own economy (protocol 1), as an
-- operator can still choose for new farms.
begin;
select plan(17);
update internal.server_settings set value = '1' where key = 'new_farm_protocol';

select tests.create_user('ana');
select tests.create_user('ben');

select tests.act_as('ana');
select is((public.player_farm_load() -> 'created')::boolean, true, 'the first load makes the farm');
select is(public.player_farm_load() ->> 'revision', '0', 'a new farm has revision 0');
select is((public.player_farm_load() ->> 'serverNowMs')::bigint, (extract(epoch from now()) * 1000)::bigint,
  'serverNowMs is the server time in milliseconds');
select is((select jsonb_build_object('gold', a -> 'gold', 'bag', jsonb_array_length(a -> 'inventory'),
    'authority', a #> '{economy,authority}', 'protocol', a #> '{economy,protocol}', 'day', a -> 'lastProcessedDay',
    'clockDay', a #> '{timeState,day}')
  from public.player_farm_load() as a),
  '{"gold": 500, "bag": 40, "authority": false, "protocol": 1, "day": 0, "clockDay": 1}'::jsonb,
  'a new farm starts with 500 gold, an empty 40-slot bag, the client saving its economy, on day 1 (index 0) not yet processed');

-- A save with a valid document, as the client sends it.
create temp table doc as select
  '{"3_4": {"tilled": true, "watered": false, "cropId": "rice", "stage": 0, "daysGrown": 0, "isReady": false, "idleDays": 0}}'::jsonb as plots,
  jsonb_set(internal.empty_bag(), '{0}', '{"itemId": "hoe", "quantity": 1}') as bag;
grant select on doc to authenticated;

select is(public.player_farm_save((select plots from doc), (select bag from doc), 620, 2,
  '{"day": 2}', '{}', '{}', '{}', '{}', null, 0), 1, 'a save on the current revision answers the next one');
select is((select a -> 'plots' from public.player_farm_load() as a), (select plots from doc), 'the saved plots load back');
select is((public.player_farm_load() -> 'created')::boolean, false, 'a saved farm is no longer new');
select throws_ok($$ select public.player_farm_save('{}', internal.empty_bag(), 1, 2, '{}', '{}', '{}', '{}', '{}', null, 0) $$,
  'P0001', 'revision_conflict', 'a save on a stale revision is refused');

-- Bad documents change nothing.
select throws_ok(format($$ select public.player_farm_save(%L, %L, 1, 2, '{}', '{}', '{}', '{}', '{}', null, 1) $$,
  '{"../x": {}}', internal.empty_bag()), 'P0001', 'invalid_plots', 'a plot key that is not "<x>_<y>" is refused');
select throws_ok($$ select public.player_farm_save('{}', '[]', 1, 2, '{}', '{}', '{}', '{}', '{}', null, 1) $$,
  'P0001', 'invalid_inventory', 'a bag without 40 slots is refused');
select throws_ok($$ select public.player_farm_save('{}', internal.empty_bag(), -5, 2, '{}', '{}', '{}', '{}', '{}', null, 1) $$,
  'P0001', 'invalid_gold', 'negative gold is refused');
select is((public.player_farm_load() ->> 'gold')::integer, 620, 'refused saves left the farm as it was');

-- Another player sees and changes nothing of ana's farm.
select tests.act_as('ben');
select is_empty(format('select 1 from internal.farms where owner_id = %L', tests.user_id('ana')),
  'another player''s farm is invisible');
select throws_ok(format('update internal.farms set gold = 0 where owner_id = %L', tests.user_id('ana')),
  '42501', null, 'another player''s farm cannot be written directly');
select is(public.player_farm_load() ->> 'revision', '0', 'the other player gets a farm of their own');

-- A farm whose economy the server keeps refuses the plain save.
select tests.act_as_owner();
update internal.farms set protocol = 2 where owner_id = tests.user_id('ana');
select tests.act_as('ana');
select throws_ok($$ select public.player_farm_save('{}', internal.empty_bag(), 1, 2, '{}', '{}', '{}', '{}', '{}', null, 1) $$,
  'P0001', 'client_outdated', 'a plain save to a server-kept economy says client_outdated');

select tests.act_as_anon();
select throws_ok('select public.player_farm_load()', '42501', null, 'a caller without a session cannot load');

select * from finish();
rollback;
