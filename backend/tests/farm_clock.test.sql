-- The farm clock kept by the server: each player's own, running only within its lease, a sleep moving
-- the farm to the next morning once, a reset starting over.
begin;
select plan(13);

select tests.create_user('clara');
select tests.create_user('dev');

select tests.act_as('clara');
select public.player_farm_load();
select is(public.farm_clock_beat(), '{"day": 0, "minute": 360.000, "leaseMs": 90000}'::jsonb,
  'a new farm''s clock starts at 06:00 of day index 0');

-- 40 real seconds later: 40 game minutes; 10 minutes of silence later: only the 90 s lease
select tests.act_as_owner();
update internal.farm_clocks set heard_at = now() - interval '40 seconds' where owner_id = tests.user_id('clara');
select tests.act_as('clara');
select is((public.farm_clock_beat() ->> 'minute')::numeric, 400.000, 'the clock runs one minute per second between beats');
select tests.act_as_owner();
update internal.farm_clocks set heard_at = now() - interval '10 minutes' where owner_id = tests.user_id('clara');
select tests.act_as('clara');
select is((public.farm_clock_beat() ->> 'minute')::numeric, 490.000, 'a silent farm runs no further than the lease');

select tests.act_as_owner();
update internal.farm_clocks set minute = 1550, heard_at = now() - interval '60 seconds' where owner_id = tests.user_id('clara');
select tests.act_as('clara');
select is((public.farm_clock_beat() ->> 'minute')::numeric, 1560.000, 'the farm day stops at 02:00');

select is(public.farm_clock_sleep(0) - 'leaseMs', '{"day": 1, "minute": 360.000}'::jsonb, 'a sleep moves to 06:00 of the next day');
select is(public.farm_clock_sleep(0) ->> 'day', '1', 'the same sleep reported again changes nothing');
select is(public.farm_clock_sleep(7) ->> 'day', '2', 'a sleep from a day the server has not reached moves one day only');
select throws_ok($$ select public.farm_clock_sleep(-1) $$, '22023', 'invalid_day', 'a negative day is refused');
select throws_ok($$ select public.farm_clock_sleep(null) $$, '22023', 'invalid_day', 'no day is refused');

select tests.act_as('dev');
select is(public.farm_clock_beat() ->> 'day', '0', 'another player''s clock is their own');
select is((select count(*) from internal.farm_clocks)::integer, 1, 'a player sees only their own clock row');

select tests.act_as('clara');
select is(public.farm_clock_reset() - 'leaseMs', '{"day": 0, "minute": 360}'::jsonb, 'a reset starts the farm over');

select tests.act_as_anon();
select throws_ok($$ select public.farm_clock_beat() $$, '42501', null, 'a caller without a sign-in may not ask');

select * from finish();
rollback;
