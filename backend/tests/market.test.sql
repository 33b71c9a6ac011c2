-- The day's market kept by the server: the server's own payout through the tiers, a request id paid once,
-- the saved revision and the caller's own slot checked, refusals changing nothing.
begin;
select plan(24);

select tests.create_user('ana');
select tests.create_user('ben');
select tests.act_as('ana');
select public.player_farm_load();
select tests.act_as('ben');
select public.player_farm_load();

-- Ana holds rice, fish and an axe on a saved farm; Ben holds rice too.
select tests.act_as_owner();
update internal.farms set revision = 3, gold = 100,
  inventory = jsonb_build_array('{"itemId": "rice", "quantity": 30}'::jsonb, '{"itemId": "rasbora", "quantity": 10}'::jsonb,
    '{"itemId": "axe", "quantity": 1, "data": {"durability": 200, "maxDurability": 200}}'::jsonb, '{"itemId": "stone", "quantity": 5}'::jsonb)
    || (select jsonb_agg(null::jsonb) from generate_series(1, 36))
  where owner_id = tests.user_id('ana');
update internal.farms set revision = 1, gold = 0,
  inventory = jsonb_build_array('{"itemId": "rice", "quantity": 50}'::jsonb) || (select jsonb_agg(null::jsonb) from generate_series(1, 39))
  where owner_id = tests.user_id('ben');
insert into internal.market_usage (owner_id, day, usage) values (tests.user_id('ana'), internal.market_day(now()), 19990);
-- yesterday's tally is not today's
insert into internal.market_usage (owner_id, day, usage) values (tests.user_id('ben'), internal.market_day(now()) - 1, 90000);

select tests.act_as('ana');
select is((select jsonb_build_object('usage', s -> 'usage', 'tiers', jsonb_array_length(s -> 'tiers'), 'last', s #> '{tiers,3}')
    from public.market_state() as s),
  '{"usage": 19990, "tiers": 4, "last": {"upTo": null, "percent": 25}}'::jsonb, 'the state shows today''s usage and the tiers');
select ok((select (s ->> 'nextResetAtMs')::bigint > (s ->> 'serverNowMs')::bigint
    and (s ->> 'nextResetAtMs')::bigint - (s ->> 'serverNowMs')::bigint <= 86400000 from public.market_state() as s),
  'the market starts again within a day');
select is((select (s ->> 'nextResetAtMs')::bigint % 86400000 from public.market_state() as s), 61200000::bigint,
  'it starts again at midnight in UTC+7 (17:00 UTC)');

-- A forged payout sells nothing and answers the server's price.
select is((select jsonb_build_object('result', a -> 'result', 'payout', a -> 'payout')
    from public.market_sell('b0000000-0000-4000-8000-000000000001', 0, 'rice', 20, 3, 9999) as a),
  '{"result": "price_changed", "payout": 272}'::jsonb, 'a forged payout answers price_changed with the server''s payout');
select is((select jsonb_build_object('gold', gold, 'rice', inventory #> '{0,quantity}', 'revision', revision) from internal.farms
    where owner_id = tests.user_id('ana')), '{"gold": 100, "rice": 30, "revision": 3}'::jsonb, 'and changes nothing');

-- 20 rice at 18 on top of 19,990: 10 at full rate, 350 at 75%.
select is((select jsonb_build_object('result', a -> 'result', 'payout', a -> 'payout', 'baseValue', a -> 'baseValue',
      'eligible', a -> 'eligible', 'usage', a -> 'usage', 'replayed', a -> 'replayed', 'revision', a -> 'revision')
    from public.market_sell('b0000000-0000-4000-8000-000000000002', 0, 'rice', 20, 3, 272) as a),
  '{"result": "sold", "payout": 272, "baseValue": 360, "eligible": true, "usage": 20350, "replayed": false, "revision": 4}'::jsonb,
  'a sale across a tier pays the server''s payout and counts its base value');
select is((select jsonb_build_object('gold', gold, 'rice', inventory #> '{0,quantity}') from internal.farms
    where owner_id = tests.user_id('ana')), '{"gold": 372, "rice": 10}'::jsonb, 'the rice left the bag and the gold came in');

-- The same request again (a timed-out press resent) is answered as made and paid once.
select is((select jsonb_build_object('result', a -> 'result', 'payout', a -> 'payout', 'replayed', a -> 'replayed', 'revision', a -> 'revision')
    from public.market_sell('b0000000-0000-4000-8000-000000000002', 0, 'rice', 20, 3, 272) as a),
  '{"result": "sold", "payout": 272, "replayed": true, "revision": 4}'::jsonb, 'a replayed request id answers its first answer');
select is((select jsonb_build_object('gold', gold, 'rice', inventory #> '{0,quantity}', 'usage',
      (select usage from internal.market_usage where owner_id = tests.user_id('ana') and day = internal.market_day(now())))
    from internal.farms where owner_id = tests.user_id('ana')),
  '{"gold": 372, "rice": 10, "usage": 20350}'::jsonb, 'and pays once');

select throws_ok($$ select public.market_sell(gen_random_uuid(), 0, 'rice', 1, 3, null) $$, 'P0001', 'revision_conflict',
  'a sale against a stale revision is refused');

-- Fish are outside the market: full price, the tally untouched.
select is((select jsonb_build_object('payout', a -> 'payout', 'eligible', a -> 'eligible', 'usage', a -> 'usage')
    from public.market_sell(gen_random_uuid(), 1, 'rasbora', 10, 4, null) as a),
  '{"payout": 350, "eligible": false, "usage": 20350}'::jsonb, '10 rasbora pay 350 whatever the market');

select throws_ok($$ select public.market_sell(gen_random_uuid(), 2, 'axe', 1, 5, null) $$, 'P0001', 'not_sellable',
  'a tool is not sold');
select throws_ok($$ select public.market_sell(gen_random_uuid(), 3, 'rice', 1, 5, null) $$, 'P0001', 'slot_changed',
  'an item that is not in the slot named');
select throws_ok($$ select public.market_sell(gen_random_uuid(), 0, 'rice', 11, 5, null) $$, 'P0001', 'not_enough',
  'more than the slot holds');
select throws_ok($$ select public.market_sell(gen_random_uuid(), 0, 'rice', 0, 5, null) $$, 'P0001', 'invalid_quantity',
  'a quantity below one');
select throws_ok($$ select public.market_sell(gen_random_uuid(), 99, 'rice', 1, 5, null) $$, 'P0001', 'slot_changed',
  'a slot outside the bag');
select is((select jsonb_build_object('replayed', a -> 'replayed', 'quantity', a -> 'quantity')
    from public.market_sell('b0000000-0000-4000-8000-000000000002', 0, 'rice', 1, 5, 0) as a),
  '{"replayed": true, "quantity": 20}'::jsonb, 'a request id is only ever answered for its first sale, whatever else is sent with it');

-- Another player's slot: Ana names Ben's rice; only her own bag is ever read or changed.
select tests.act_as('ben');
select is((select (a ->> 'payout')::integer from public.market_sell(gen_random_uuid(), 0, 'rice', 1, 1, null) as a), 18,
  'Ben''s market starts from zero today whatever yesterday held');
select tests.act_as('ana');
select throws_ok($$ select public.market_sell(gen_random_uuid(), 4, 'rice', 1, 5, null) $$, 'P0001', 'slot_changed',
  'a slot holding rice only in another player''s bag is refused');
select tests.act_as_owner();
select is((select inventory #> '{0,quantity}' from internal.farms where owner_id = tests.user_id('ben')), '49'::jsonb,
  'the other player''s bag is untouched');

-- A tiller sells rice for floor(36 × 110 / 200) = 19 a piece (outside the tiers: Ben is far below them).
update internal.farms set skills = '{"professions": ["tiller"]}' where owner_id = tests.user_id('ben');
select tests.act_as('ben');
select is((select (a ->> 'payout')::integer from public.market_sell(gen_random_uuid(), 0, 'rice', 1, 2, null) as a), 19,
  'a tiller''s rice sells for 19');

-- A barred player cannot sell; nobody without a session can.
select tests.act_as_owner();
insert into internal.market_bans (owner_id) values (tests.user_id('ben'));
select tests.act_as('ben');
select throws_ok($$ select public.market_sell(gen_random_uuid(), 0, 'rice', 1, 3, null) $$, 'P0001', 'banned',
  'a barred player is refused');
select tests.act_as_anon();
select throws_ok($$ select public.market_state() $$, '42501', null, 'a caller without a session cannot read a market');
select throws_ok($$ select public.market_sell(gen_random_uuid(), 0, 'rice', 1, 1, null) $$, '42501', null,
  'a caller without a session cannot sell');

select * from finish();
rollback;
