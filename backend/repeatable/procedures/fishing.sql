-- Fishing casts decided by the server (world_act kind `fish`): the bite is rolled here from the fishing
-- reference tables with the player's professions, and issued as a grant the farm settles once (caught,
-- lost or none) in its next write; the replay holds the write to what the grant names.

-- The fishing modifiers of the professions a farm owns: level 5 ones first, then level 10, each in the
-- order owned, starting from the neutral values.
create or replace function internal.fishing_modifiers(skills jsonb)
returns table (rare_bonus numeric, trash_rate numeric, double_chance numeric)
language plpgsql stable
set search_path = ''
as $$
declare
  effect record;
begin
  rare_bonus := 0;
  trash_rate := 1;
  double_chance := 0;
  for effect in
    select p.modifier, p.op, p.value
    from jsonb_array_elements_text(case when jsonb_typeof(skills -> 'professions') = 'array' then skills -> 'professions' else '[]' end)
      with ordinality as owned(profession, n)
    join internal.fishing_professions p on p.profession = owned.profession
    order by p.level, owned.n
  loop
    if effect.modifier = 'rareFishBonus' then
      rare_bonus := case effect.op when 'times' then rare_bonus * effect.value when 'plus' then rare_bonus + effect.value else effect.value end;
    elsif effect.modifier = 'trashCatchRate' then
      trash_rate := case effect.op when 'times' then trash_rate * effect.value when 'plus' then trash_rate + effect.value else effect.value end;
    else
      double_chance := case effect.op when 'times' then double_chance * effect.value when 'plus' then double_chance + effect.value else effect.value end;
    end if;
  end loop;
  return next;
end
$$;

revoke execute on function internal.fishing_modifiers(jsonb) from public;

-- The water's easiest fish (lowest difficulty, first in table order); the island's is the sea's.
create or replace function internal.fishing_easiest(water text) returns text
language sql stable
set search_path = ''
as $$
  select c.id from internal.fishing_catches c
  where c.water = case when fishing_easiest.water = 'island' then 'sea' else fishing_easiest.water end and c.kind = 'fish'
  order by c.difficulty, c.ord limit 1
$$;

revoke execute on function internal.fishing_easiest(text) from public;

-- The roll before it read the weather (the new forms take it as a further argument).
drop function if exists internal.fishing_roll(text, text, text, integer, numeric, numeric);
drop function if exists internal.fishing_weights(text, text, text, integer, numeric, numeric);

-- The weather every client rolls alike: the season's weighted pick at the mulberry32 hash of
-- period × 7,919 + seed (the row order is part of the roll; the last row when nothing is picked).
create or replace function internal.weather_roll(season text, period bigint, seed bigint) returns text
language plpgsql immutable strict
set search_path = ''
as $$
declare
  types text[];
  weights integer[];
  x float8;
  i integer;
begin
  case season
    when 'spring' then types := '{SUNNY,RAIN,STORM,FOG}'; weights := '{62,25,6,7}';
    when 'summer' then types := '{SUNNY,RAIN,STORM,FOG}'; weights := '{72,13,12,3}';
    when 'autumn' then types := '{SUNNY,RAIN,FOG,STORM}'; weights := '{35,33,22,10}';
    else types := '{SUNNY,SNOW,FOG}'; weights := '{38,47,15}';
  end case;
  x := internal.mulberry_draw(internal.mulberry_state(period * 7919 + seed))
    * (select sum(w) from unnest(weights) as w);
  for i in 1 .. array_length(types, 1) loop
    x := x - weights[i];
    if x < 0 then
      return types[i];
    end if;
  end loop;
  return types[array_length(types, 1)];
end
$$;

revoke execute on function internal.weather_roll(text, bigint, bigint) from public;

-- The season of a calendar day: 28 days a season, four to a year.
create or replace function internal.calendar_season(day bigint) returns text
language sql immutable strict
set search_path = ''
as $$ select (array['spring', 'summer', 'autumn', 'winter'])[(greatest(0, day) % 112) / 28 + 1] $$;

revoke execute on function internal.calendar_season(bigint) from public;

-- The farm's weather on a farm calendar day: sunny on the first two, then the farm's own roll.
create or replace function internal.farm_weather(day bigint) returns text
language sql immutable strict
set search_path = ''
as $$
  select case when day < 2 then 'SUNNY'
    else internal.weather_roll(internal.calendar_season(day), day, 1592654455) end
$$;

revoke execute on function internal.farm_weather(bigint) from public;

-- What a line meets in the water: the season, hour and weather of the place. The pond is on the farm: its
-- calendar day is the farm day plus the farm's season offset (saved with its time), its hour the one the
-- client names. The sea and the island are shared: the town's date, hour (UTC+7) and hourly weather, all
-- from the server's own time, whatever the client says.
create or replace function internal.fishing_conditions(time_state jsonb, water text, day integer, minute integer, at timestamptz default now())
returns table (season text, hour integer, weather text)
language plpgsql stable
set search_path = ''
as $$
declare
  offset_days bigint := case when jsonb_typeof(time_state -> 'seasonOffset') = 'number'
    then least(1000000, greatest(-1000000, floor((time_state ->> 'seasonOffset')::numeric)))::bigint else 0 end;
  calendar_day bigint;
  since_epoch bigint;
begin
  if water = 'pond' then
    calendar_day := greatest(0, day + offset_days);
    season := internal.calendar_season(calendar_day);
    hour := minute / 60;
    weather := internal.farm_weather(calendar_day);
  else
    since_epoch := greatest(0, floor(extract(epoch from at - timestamptz '2026-01-01 00:00:00+00') * 1000))::bigint;
    season := internal.calendar_season(since_epoch / 86400000);
    hour := ((since_epoch + 25200000) % 86400000) / 3600000;
    weather := internal.weather_roll(season, since_epoch / 3600000, 0);
  end if;
  return next;
end
$$;

revoke execute on function internal.fishing_conditions(jsonb, text, integer, integer, timestamptz) from public;

-- What may bite and its weight, in the order the pick walks (an island's last entry is the open sea).
-- A limit (season, hour, weather) counts only when its value is given.
create or replace function internal.fishing_weights(water text, bait text, season text, hour integer, weather text, rare_bonus numeric, trash_rate numeric)
returns table (ord integer, id text, weight numeric)
language sql stable
set search_path = ''
as $$
  with baited as (
    select b.* from internal.fishing_baits b where b.id = fishing_weights.bait and (b.waters is null or fishing_weights.water = any(b.waters))),
  weighed as (
    select c.ord, c.id, case c.kind
        when 'extra' then c.weight
        when 'trash' then c.weight * greatest(0, trash_rate) * coalesce((select (b.weights ->> 'trash')::numeric from baited b), 1)
        else c.weight
          * case when c.class in ('rare', 'epic') then 1 + rare_bonus else 1 end
          * coalesce((select (b.weights ->> c.class)::numeric from baited b), 1)
          * case when exists (select 1 from baited b where b.id = any(coalesce(c.preferred, '{}'))) then 1.5 else 1 end
      end as weight
    from internal.fishing_catches c
    where c.water = fishing_weights.water
      and (c.seasons is null or fishing_weights.season is null or fishing_weights.season = any(c.seasons))
      and (c.hours is null or fishing_weights.hour is null or fishing_weights.hour = any(c.hours))
      and (c.weather is null or fishing_weights.weather is null or fishing_weights.weather = any(c.weather)))
  select w.ord, w.id, w.weight from weighed w where w.weight > 0
  union all
  select 1000, ':sea', 62 where fishing_weights.water = 'island'
  order by 1
$$;

revoke execute on function internal.fishing_weights(text, text, text, integer, text, numeric, numeric) from public;

-- One bite: r = random × the total weight, walked in order; the first entry to bring r to 0 or below wins.
-- An island bite from the open sea rolls again at sea; nothing to pick gives the easiest fish.
create or replace function internal.fishing_roll(water text, bait text, season text, hour integer, weather text, rare_bonus numeric, trash_rate numeric)
returns text
language plpgsql volatile
set search_path = ''
as $$
declare
  total numeric;
  r numeric;
  entry record;
  picked text;
begin
  select sum(w.weight) into total from internal.fishing_weights(water, bait, season, hour, weather, rare_bonus, trash_rate) w;
  if total is null or total <= 0 then
    return internal.fishing_easiest(water);
  end if;
  r := random()::numeric * total;
  for entry in select w.id, w.weight from internal.fishing_weights(water, bait, season, hour, weather, rare_bonus, trash_rate) w order by w.ord loop
    picked := entry.id;
    r := r - entry.weight;
    exit when r <= 0;
  end loop;
  if picked = ':sea' then
    return internal.fishing_roll('sea', bait, season, hour, weather, rare_bonus, trash_rate);
  end if;
  return picked;
end
$$;

revoke execute on function internal.fishing_roll(text, text, text, integer, text, numeric, numeric) from public;

-- A cast: checks the water, the rod, the bait in the bag, the farm day and minute and the pace of casts,
-- then rolls the bite for the season, hour and weather at that water and records it as a grant (two of a
-- fish now and then for a lure master). The answer carries the bite and how long the float waits for it.
create or replace function internal.fish_cast(player uuid, farm internal.farms, p_grant uuid, p_args jsonb) returns jsonb
language plpgsql volatile
set search_path = ''
as $$
declare
  water text := case when jsonb_typeof(p_args -> 'water') = 'string' then p_args ->> 'water' end;
  bait text := case when jsonb_typeof(p_args -> 'bait') = 'string' then p_args ->> 'bait' end;
  learning boolean := jsonb_typeof(p_args -> 'learning') = 'boolean' and (p_args ->> 'learning')::boolean;
  day integer;
  minute integer;
  met record;
  modifiers record;
  bite text;
  fish boolean;
  items jsonb;
  speed numeric := 1;
begin
  if water is null or water not in ('pond', 'sea', 'island') then
    return jsonb_build_object('result', 'refused', 'reason', 'bad_water');
  end if;
  if jsonb_typeof(p_args -> 'day') is distinct from 'number' or (p_args ->> 'day') !~ '^[0-9]{1,8}$' then
    return jsonb_build_object('result', 'refused', 'reason', 'bad_day');
  end if;
  day := (p_args ->> 'day')::integer;
  if day > farm.last_processed_day + 1 then
    return jsonb_build_object('result', 'refused', 'reason', 'bad_day');
  end if;
  if jsonb_typeof(p_args -> 'minute') is distinct from 'number' or (p_args ->> 'minute') !~ '^[0-9]{1,4}$'
      or (p_args ->> 'minute')::integer >= 1440 then
    return jsonb_build_object('result', 'refused', 'reason', 'bad_minute');
  end if;
  minute := (p_args ->> 'minute')::integer;
  if not internal.bag_holds_any(farm.inventory, array['fishing_rod']) then
    return jsonb_build_object('result', 'refused', 'reason', 'no_rod');
  end if;
  if bait is not null then
    select b.bite_speed into speed from internal.fishing_baits b where b.id = bait;
    if not found or not internal.bag_holds_any(farm.inventory, array[bait]) then
      return jsonb_build_object('result', 'refused', 'reason', 'no_bait');
    end if;
  end if;
  -- a line out, reeled and cast again takes more than a second
  if exists (select 1 from internal.grants g where g.owner_id = player and g.kind = 'fish'
      and g.issued_at > now() - interval '1 second') then
    return jsonb_build_object('result', 'refused', 'reason', 'too_fast');
  end if;

  select * into met from internal.fishing_conditions(farm.time_state, water, day, minute);
  select * into modifiers from internal.fishing_modifiers(farm.skills);
  bite := case when learning then internal.fishing_easiest(water)
    else internal.fishing_roll(water, bait, met.season, met.hour, met.weather, modifiers.rare_bonus, modifiers.trash_rate) end;
  fish := exists (select 1 from internal.fishing_catches c where c.id = bite and c.kind = 'fish');
  items := jsonb_build_object(bite, case when fish and random() < modifiers.double_chance then 2 else 1 end);
  insert into internal.grants (owner_id, grant_id, kind, node, items) values (player, p_grant::text, 'fish', 'fish:' || water, items);
  return jsonb_build_object('result', 'granted', 'grant', p_grant, 'items', items, 'bite', bite,
    'waitMs', round((1200 + random() * 3300) / greatest(0.1, speed)));
end
$$;

revoke execute on function internal.fish_cast(uuid, internal.farms, uuid, jsonb) from public;
