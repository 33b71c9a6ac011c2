-- Growth potions shorten a crop's growth but always leave it at least one day.
begin;
select plan(6);
-- farms whose client saves its own economy (protocol 1), set up through the plain save
update internal.server_settings set value = '1' where key = 'new_farm_protocol';

create function pg_temp.try_potion(potion text, plot text, revision integer) returns text language plpgsql as $$
begin
  perform public.use_growth_potion(potion, plot, gen_random_uuid(), revision);
  return 'used';
exception when others then
  return sqlerrm;
end $$;

select tests.create_user('ana');
select tests.act_as('ana');
select public.player_farm_load();
-- Rice grows 1+1+1+1 days; tomato 2+1+1+1.
select public.player_farm_save(
  '{"1_1": {"tilled": true, "cropId": "rice", "stage": 0, "daysGrown": 0, "isReady": false},
    "2_1": {"tilled": true, "cropId": "tomato", "stage": 3, "daysGrown": 4, "isReady": false},
    "3_1": {"tilled": true, "cropId": null, "stage": 0, "daysGrown": 0, "isReady": false},
    "4_1": {"tilled": true, "cropId": "rice", "stage": 4, "daysGrown": 4, "isReady": true}}',
  jsonb_set(internal.empty_bag(), '{5}', '{"itemId": "growth_potion_3", "quantity": 2}'),
  500, 1, '{}', '{}', '{}', '{}', '{}', null, 0);

select is((select jsonb_build_object('reduction', a -> 'reduction', 'daysGrown', a -> 'daysGrown',
    'remainingDays', a -> 'remainingDays', 'isReady', a -> 'isReady', 'revision', a -> 'revision',
    'left', a #> '{inventory,5,quantity}', 'stage', a #> '{plot,stage}')
  from public.use_growth_potion('growth_potion_3', '1_1', 'b0000000-0000-4000-8000-000000000001', 1) as a),
  '{"reduction": 3, "daysGrown": 3, "remainingDays": 1, "isReady": false, "revision": 2, "left": 1, "stage": 3}'::jsonb,
  'a potion grows the crop, takes one potion and raises the revision');
select is((select a -> 'repeated' from public.use_growth_potion('growth_potion_3', '1_1',
    'b0000000-0000-4000-8000-000000000001', 1) as a), 'true'::jsonb, 'a repeated operation id answers again');
select is((select plots #> '{1_1,daysGrown}' from internal.farms), '3'::jsonb, 'the repeat did not grow the crop twice');

select results_eq($$
  select pg_temp.try_potion(potion, plot, revision) from (values
    ('growth_potion_3', '2_1', 2),
    ('growth_potion_3', '3_1', 2),
    ('growth_potion_3', '9_9', 2),
    ('growth_potion_3', '4_1', 2),
    ('growth_potion_1', '1_1', 2),
    ('growth_potion_3', '1_1', 1)
  ) as cases(potion, plot, revision) $$,
  $$ values ('no_room'), ('plot_empty'), ('plot_empty'), ('crop_already_ready'), ('no_potion'), ('revision_conflict') $$,
  'a crop with one day left, an empty or missing plot, a grown crop, a potion not in the bag and a stale revision are refused');
select is((select inventory #> '{5,quantity}' from internal.farms), '1'::jsonb, 'refusals kept the potion');
select is((select revision from internal.farms), 2, 'refusals kept the revision');

select * from finish();
rollback;
