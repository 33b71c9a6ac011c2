-- Daily-quest coins: the balance, buying clothes (owned once) and decorations (a grant each, open until a
-- write takes it), refusals changing nothing, and every player seeing only their own.
begin;
select plan(14);

select tests.create_user('ana');
select tests.create_user('ben');
select tests.act_as_owner();
insert into internal.town_coin_wallets (owner_id, balance) values (tests.user_id('ana'), 30);

select tests.act_as('ana');
select is(public.town_coin_balance(), 30, 'the balance is the wallet''s');
select is(public.town_coin_buy('coin_top_overalls'), '{"balance": 16}'::jsonb, 'clothes cost their coin price');
select is(public.town_coin_owned(), '["coin_top_overalls"]'::jsonb, 'and are owned');
select throws_ok($$ select public.town_coin_buy('coin_top_overalls') $$, 'P0001', 'already_owned', 'owned clothes are not sold twice');
select is(public.town_coin_balance(), 16, 'the refusal kept the coins');
select throws_ok($$ select public.town_coin_buy('hat_cap_blue') $$, 'P0001', 'unknown_item', 'clothes sold for gold are not at the machine');
select is((select a ->> 'balance' from public.town_coin_buy('coin_bench') as a), '6', 'a decoration costs its coin price');
select is((select jsonb_agg(g -> 'item') from jsonb_array_elements(public.town_coin_open_grants()) as g), '["coin_bench"]'::jsonb,
  'and waits as an open grant');
select throws_ok($$ select public.town_coin_buy('coin_fireplace') $$, 'P0001', 'not_enough_coins', 'a price above the balance');
select is(public.town_coin_balance(), 6, 'and kept the coins');
select is((select count(*)::integer from internal.grants where owner_id = tests.user_id('ana') and kind = 'coin'
    and items = '{"coin_bench": 1}'), 1, 'the grant holds the one decoration');

-- A grant taken by a write is no longer open.
select tests.act_as_owner();
update internal.grants set taken_revision = 1 where owner_id = tests.user_id('ana') and kind = 'coin';
select tests.act_as('ana');
select is(public.town_coin_open_grants(), '[]'::jsonb, 'a taken grant is not open');

select tests.act_as('ben');
select is(jsonb_build_array(public.town_coin_balance(), public.town_coin_owned()), '[0, []]'::jsonb, 'another player sees only their own');
select tests.act_as_anon();
select throws_ok($$ select public.town_coin_buy('coin_bench') $$, '42501', null, 'a caller without a session cannot buy');

select * from finish();
rollback;
