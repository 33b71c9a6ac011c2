-- Fishing casts decided by the server: the refusals of a cast, the bite rolled from the water's table
-- (hours, trash rate, bait, professions), the pace of casts, and the settling of a cast in the farm's next
-- write: its grant is taken once, and a fish the cast did not roll is refused.
begin;
select plan(40);

select tests.act_as_owner();
update internal.server_settings set value = '2' where key = 'new_farm_protocol';
select tests.create_user('ana');
select tests.create_user('ben');

create function tests.farm_doc(items jsonb) returns jsonb
language sql as $$
  select jsonb_build_object('protocol', 2, 'plots', '{}'::jsonb, 'gold', 500, 'lastProcessedDay', 0,
    'timeState', jsonb_build_object('day', 1, 'hour', 8, 'minute', 0), 'house', '{}'::jsonb, 'forest', '{}'::jsonb, 'mine', null,
    'skills', '{}'::jsonb, 'stamina', '{}'::jsonb,
    'inventory', (select jsonb_agg(case when e.key is null then 'null'::jsonb
        else jsonb_build_object('itemId', e.key, 'quantity', e.value) end order by s.n)
      from generate_series(1, 40) as s(n)
      left join (select key, value, row_number() over (order by key) as rn from jsonb_each(items)) as e on e.rn = s.n))
$$;
-- The last cast was made long enough ago (the clock stands still inside a test).
create function tests.casts_aged(label text) returns void
language sql security definer as $$
  update internal.grants set issued_at = issued_at - interval '5 seconds' where owner_id = tests.user_id(label) and kind = 'fish'
$$;
create function tests.cast(args jsonb, grant_id uuid default gen_random_uuid()) returns jsonb
language sql as $$ select public.world_act(grant_id, 'fish', args) $$;
-- n casts in a row, each one aged past the pace limit: the bites rolled.
create function tests.casts(n integer, args jsonb) returns text[]
language plpgsql as $$
declare
  out text[] := '{}';
begin
  for i in 1 .. n loop
    perform tests.casts_aged('ana');
    out := out || (tests.cast(args) ->> 'bite');
  end loop;
  return out;
end
$$;

select tests.act_as('ana');
select public.player_farm_load();
select tests.act_as('ben');
select public.player_farm_load();
select tests.act_as_owner();
update internal.farms set gold = 500, inventory = (tests.farm_doc('{"fishing_rod": 1, "worm_bait": 2}') -> 'inventory')
  where owner_id = tests.user_id('ana');

-- Refusals change nothing and issue no grant.
select tests.act_as('ana');
select is(tests.cast(c.args) ->> 'reason', c.reason, 'refused: ' || c.label)
from (values
  ('a water there is none of', '{"water": "lava", "day": 0, "minute": 480}'::jsonb, 'bad_water'),
  ('a day ahead of the farm', '{"water": "pond", "day": 9, "minute": 480}', 'bad_day'),
  ('a minute past the day', '{"water": "pond", "day": 0, "minute": 1440}', 'bad_minute'),
  ('a bait the bag does not hold', '{"water": "sea", "bait": "shrimp_bait", "day": 0, "minute": 480}', 'no_bait'),
  ('a bait that is no bait', '{"water": "pond", "bait": "wood", "day": 0, "minute": 480}', 'no_bait')
) as c(label, args, reason);
select tests.act_as('ben');
select is(tests.cast('{"water": "pond", "day": 0, "minute": 480}') ->> 'reason', 'no_rod', 'refused: casting without a rod');

-- A cast at the pond at 08:00 with worm bait.
select tests.act_as('ana');
create temp table first_cast as select tests.cast('{"water": "pond", "bait": "worm_bait", "day": 0, "minute": 480}', 'f1111111-1111-4111-8111-111111111111') as answer;
select is(answer ->> 'result', 'granted', 'a cast with a rod is granted') from first_cast;
select ok(answer -> 'items' = jsonb_build_object(answer ->> 'bite', 1), 'the grant is the one bite that was rolled') from first_cast;
select ok((answer ->> 'bite') in ('rasbora', 'silver_barb', 'climbing_perch', 'gourami', 'carp', 'wet_branch', 'old_boot', 'old_can', 'glass_bottle'),
  'a spring morning at the pond bites from its morning table') from first_cast;
select ok((answer ->> 'waitMs')::numeric between 1000 and 3750, 'worm bait shortens the wait') from first_cast;
select is(tests.cast('{"water": "pond", "day": 0, "minute": 480}') ->> 'reason', 'too_fast', 'a second cast within a second is refused');
select is(tests.cast('{"water": "pond", "bait": "worm_bait", "day": 0, "minute": 480}', 'f1111111-1111-4111-8111-111111111111') - 'repeated',
  answer - 'repeated', 'the same cast asked again answers the same') from first_cast;

-- The lesson's cast is the easiest fish of the water.
select tests.casts_aged('ana');
select is(tests.cast('{"water": "pond", "day": 0, "minute": 1320, "learning": true}') ->> 'bite', 'rasbora', 'the lesson hooks the pond''s easiest fish');
select tests.casts_aged('ana');
select is(tests.cast('{"water": "island", "day": 0, "minute": 480, "learning": true}') ->> 'bite', 'anchovy', 'and the sea''s on the island');

-- The roll itself, many times over.
select tests.act_as_owner();
select is((select count(*)::int from generate_series(1, 300) where internal.fishing_roll('pond', null, 'spring', 5, null, 0, 1) in ('rasbora', 'silver_barb', 'gourami', 'carp')),
  0, 'at 05:00 no morning-only fish bites');
select ok((select count(*) from generate_series(1, 300) where internal.fishing_roll('pond', null, 'spring', 6, null, 0, 1) = 'rasbora') > 0,
  'at 06:00 the morning fish do');
select is((select array_agg(distinct b order by b) from (select internal.fishing_roll('sea', null, 'winter', 9, null, 0, 0) as b from generate_series(1, 400)) as r),
  '{anchovy,mullet,sea_bass,shrimp_bait}', 'without a trash rate the sea gives only fish and its shrimp');
select ok((select count(*) from generate_series(1, 300) where internal.fishing_roll('island', null, null, 9, null, 0, 1) in ('anchovy', 'mullet')) > 0,
  'an island bite may come from the open sea');
select is((select jsonb_object_agg(id, weight) from internal.fishing_weights('pond', 'shrimp_bait', 'spring', 8, null, 0, 1)),
  (select jsonb_object_agg(id, weight) from internal.fishing_weights('pond', null, 'spring', 8, null, 0, 1)), 'shrimp bait counts for nothing in the pond');
select is((select weight from internal.fishing_weights('sea', 'shrimp_bait', 'summer', 13, null, 0, 1) where id = 'red_snapper'), 9.0,
  'shrimp bait at sea: a rare preferred fish weighs 4 × 1.5 × 1.5');
select is((select row(m.*)::text from internal.fishing_modifiers(c.skills) as m), c.expected, 'modifiers: ' || c.label)
from (values
  ('none', '{}'::jsonb, '(0,1,0)'),
  ('trapper then mariner', '{"professions": ["mariner", "trapper"]}', '(0.15,0,0)'),
  ('trapper then lure master', '{"professions": ["trapper", "luremaster"]}', '(0,0.5,0.2)')
) as c(label, skills, expected);

-- The weather: the server rolls the farm's and the town's as every client does (reference vectors), and the
-- weather limits hold on the fish.
select is((select array_agg(internal.farm_weather(d) order by d) from unnest('{0,1,2,3,7,14,58,61,64,69,84,89,96}'::bigint[]) as d),
  '{SUNNY,SUNNY,SUNNY,RAIN,RAIN,STORM,RAIN,FOG,STORM,FOG,SNOW,SUNNY,FOG}', 'the farm weather of each calendar day, sunny on the first two');
select is((select array_agg(internal.weather_roll('spring', p, 0) order by p) from unnest('{0,1,2,3,7,9}'::bigint[]) as p),
  '{SUNNY,RAIN,STORM,FOG,RAIN,RAIN}', 'the town weather of each hour');
select is(internal.weather_roll('winter', 9007, 0), 'SUNNY', 'a winter hour far from the epoch');
select is(c.weathers, c.expected, 'weather limits: ' || c.label)
from (values
  ('the snakehead bites in rain and storm only', (select array_agg(w order by w) from unnest('{SUNNY,RAIN,STORM,FOG}'::text[]) as w
      where exists (select 1 from internal.fishing_weights('pond', null, 'spring', 21, w, 0, 1) f where f.id = 'snakehead')), '{RAIN,STORM}'::text[]),
  ('the red snapper in sun only', (select array_agg(w order by w) from unnest('{SUNNY,RAIN,STORM,FOG}'::text[]) as w
      where exists (select 1 from internal.fishing_weights('sea', null, 'summer', 14, w, 0, 1) f where f.id = 'red_snapper')), '{SUNNY}')
) as c(label, weathers, expected);
select is((select count(*)::int from generate_series(1, 300) where internal.fishing_roll('pond', null, 'spring', 21, 'SUNNY', 0, 1) in ('snakehead', 'swamp_eel')),
  0, 'no rain fish bites on a sunny night');

-- Where the line meets the water: the pond's season and weather from the farm day and the farm's season offset,
-- the sea's from the town's date and hour at the server's own time.
create temp table conditions as
select c.label, row(m.*)::text as met, c.expected
from (values
  ('the pond on day 3 without an offset', 'pond', 3, '{}'::jsonb, null::timestamptz, '(spring,22,RAIN)'),
  ('the pond on day 0 of a farm 28 days on', 'pond', 0, '{"seasonOffset": 28}', null, '(summer,22,' || internal.farm_weather(28) || ')'),
  ('the pond with an offset that is no number', 'pond', 3, '{"seasonOffset": "x"}', null, '(spring,22,RAIN)'),
  ('the sea at 00:30 UTC on the first day', 'sea', 0, '{"seasonOffset": 84}', '2026-01-01 00:30:00+00', '(spring,7,SUNNY)'),
  ('the island an hour later', 'island', 0, '{}', '2026-01-01 01:10:00+00', '(spring,8,RAIN)'),
  ('the sea a season on, its hour past UTC midnight', 'sea', 0, '{}', '2026-01-29 20:00:00+00', '(summer,3,' || internal.weather_roll('summer', 28 * 24 + 20, 0) || ')')
) as c(label, water, day, time_state, at, expected),
lateral internal.fishing_conditions(c.time_state, c.water, c.day, 1320, coalesce(c.at, now())) as m;
select is(met, expected, 'conditions: ' || label) from conditions;

-- A cast reads the farm's season with its offset: a winter farm on day 0 gets no spring-to-autumn fish.
update internal.farms set time_state = time_state || '{"seasonOffset": 84}' where owner_id = tests.user_id('ana');
select tests.act_as('ana');
select is((select count(*)::int from unnest(tests.casts(30, '{"water": "pond", "day": 0, "minute": 480}')) as b
    where b in ('silver_barb', 'climbing_perch', 'gourami')),
  0, 'a cast on a winter farm day rolls from the winter table');
select tests.act_as_owner();
update internal.farms set time_state = time_state - 'seasonOffset' where owner_id = tests.user_id('ana');

-- Settling the first cast in the farm's write: its fish (or junk) into the bag, the bait spent beside it.
select tests.act_as('ana');
create temp table caught as select answer ->> 'bite' as bite from first_cast;
grant select on caught to authenticated;
select is(public.player_farm_sync(gen_random_uuid(), 0,
    tests.farm_doc(jsonb_build_object('fishing_rod', 1, 'worm_bait', 1, c.bite, 1)),
    jsonb_build_array(
      jsonb_build_object('k', 'grant', 's', 'f1111111-1111-4111-8111-111111111111', 'n', 1, 'g', 0, 'i', jsonb_build_object(c.bite, 1), 'x', '{"o": "caught", "q": 3}'::jsonb),
      '{"k": "spend", "s": "bait", "n": 1, "g": 0, "i": {"worm_bait": -1}}'::jsonb)) ->> 'result',
  'saved', 'a cast is settled with what it rolled') from caught as c;
select is(public.player_farm_sync(gen_random_uuid(), 1,
    tests.farm_doc(jsonb_build_object('fishing_rod', 1, 'worm_bait', 1, c.bite, 2)),
    jsonb_build_array(jsonb_build_object('k', 'grant', 's', 'f1111111-1111-4111-8111-111111111111', 'n', 1, 'g', 0, 'i', jsonb_build_object(c.bite, 1)))) ->> 'reason',
  'grant_taken', 'a cast is settled once') from caught as c;

-- A forged catch: the next cast's grant taken with a fish it did not roll.
select tests.casts_aged('ana');
create temp table second_cast as select tests.cast('{"water": "pond", "day": 0, "minute": 480}', 'f2222222-2222-4222-8222-222222222222') as answer;
select is(public.player_farm_sync(gen_random_uuid(), 1,
    tests.farm_doc(jsonb_build_object('fishing_rod', 1, 'worm_bait', 1, c.bite, 1, 'tuna', 1)),
    '[{"k": "grant", "s": "f2222222-2222-4222-8222-222222222222", "n": 1, "g": 0, "i": {"tuna": 1}}]') ->> 'reason',
  'grant_mismatch', 'a fish the cast did not roll is refused') from caught as c;
select is(public.player_farm_sync(gen_random_uuid(), 1,
    tests.farm_doc(jsonb_build_object('fishing_rod', 1, 'worm_bait', 1, c.bite, 1)),
    '[{"k": "grant", "s": "f2222222-2222-4222-8222-222222222222", "n": 1, "g": 0, "i": {}, "x": {"o": "lost"}}]') ->> 'result',
  'saved', 'a fish that got away settles its cast with nothing') from caught as c;

select * from finish();
rollback;
