-- The gem wallet, the shop and buying: the revision is checked, a repeated operation is
-- answered again without charging twice, and refusals change nothing.
begin;
select plan(13);
-- farms whose client saves its own economy (protocol 1), set up through the plain save
update internal.server_settings set value = '1' where key = 'new_farm_protocol';

select tests.create_user('ana');
select tests.create_user('ben');
select tests.act_as('ana');
select public.player_farm_load();
select tests.act_as_owner();
insert into internal.gem_wallets (owner_id, balance) values (tests.user_id('ana'), 30);

select tests.act_as('ana');
select is(public.wallet_balance(), 30, 'the wallet shows the balance');
select is(jsonb_array_length(public.gems_shop_catalog()), 3, 'the shop lists its offers');
select is(public.gems_shop_catalog() -> 0 ->> 'productId', 'growth_potion_1', 'offers carry productId');
select throws_ok($$ select public.gems_buy_item('growth_potion_1', gen_random_uuid(), 0) $$, 'P0001', 'farm_not_saved',
  'a farm that was never saved cannot buy');
select public.player_farm_save('{}', internal.empty_bag(), 500, 1, '{}', '{}', '{}', '{}', '{}', null, 0);

select is((select jsonb_build_object('revision', a -> 'revision', 'balance', a -> 'balance', 'slot', a #> '{inventory,0}',
    'repeated', a -> 'repeated')
  from public.gems_buy_item('growth_potion_2', 'a0000000-0000-4000-8000-000000000001', 1) as a),
  '{"revision": 2, "balance": 12, "slot": {"itemId": "growth_potion_2", "quantity": 1}, "repeated": false}'::jsonb,
  'buying charges gems, adds the item and raises the revision');
select is((select jsonb_build_object('revision', a -> 'revision', 'balance', a -> 'balance', 'repeated', a -> 'repeated')
  from public.gems_buy_item('growth_potion_2', 'a0000000-0000-4000-8000-000000000001', 1) as a),
  '{"revision": 2, "balance": 12, "repeated": true}'::jsonb, 'a repeated operation id answers again');
select is(public.wallet_balance(), 12, 'the repeat did not charge twice');
select is((select jsonb_array_length(jsonb_path_query_array(inventory, '$[*] ? (@ != null)')) from internal.farms),
  1, 'the repeat did not add the item twice');

select throws_ok($$ select public.gems_buy_item('growth_potion_1', gen_random_uuid(), 1) $$, 'P0001', 'revision_conflict',
  'a stale revision is refused');
select throws_ok($$ select public.gems_buy_item('growth_potion_3', gen_random_uuid(), 2) $$, 'P0001', 'not_enough_gems',
  'a price above the balance is refused');
select throws_ok($$ select public.gems_buy_item('diamond_sword', gen_random_uuid(), 2) $$, 'P0001', 'unknown_product',
  'an unknown product is refused');

-- A full bag refuses and keeps the gems.
select tests.act_as_owner();
update internal.farms set inventory = (select jsonb_agg('{"itemId": "stone", "quantity": 99}'::jsonb) from generate_series(1, 40))
  where owner_id = tests.user_id('ana');
select tests.act_as('ana');
select throws_ok($$ select public.gems_buy_item('growth_potion_1', gen_random_uuid(), 2) $$, 'P0001', 'bag_full',
  'a full bag is refused');
select is(public.wallet_balance(), 12, 'a refused purchase keeps the gems');

select * from finish();
rollback;
