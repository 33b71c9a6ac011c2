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

-- What may bite and its weight, in the order the pick walks (an island's last entry is the open sea).
-- The weather is not known here, so weather limits are left out.
create or replace function internal.fishing_weights(water text, bait text, season text, hour integer, rare_bonus numeric, trash_rate numeric)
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
      and (c.hours is null or fishing_weights.hour is null or fishing_weights.hour = any(c.hours)))
  select w.ord, w.id, w.weight from weighed w where w.weight > 0
  union all
  select 1000, ':sea', 62 where fishing_weights.water = 'island'
  order by 1
$$;

revoke execute on function internal.fishing_weights(text, text, text, integer, numeric, numeric) from public;

-- One bite: r = random × the total weight, walked in order; the first entry to bring r to 0 or below wins.
-- An island bite from the open sea rolls again at sea; nothing to pick gives the easiest fish.
create or replace function internal.fishing_roll(water text, bait text, season text, hour integer, rare_bonus numeric, trash_rate numeric)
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
  select sum(w.weight) into total from internal.fishing_weights(water, bait, season, hour, rare_bonus, trash_rate) w;
  if total is null or total <= 0 then
    return internal.fishing_easiest(water);
  end if;
  r := random()::numeric * total;
  for entry in select w.id, w.weight from internal.fishing_weights(water, bait, season, hour, rare_bonus, trash_rate) w order by w.ord loop
    picked := entry.id;
    r := r - entry.weight;
    exit when r <= 0;
  end loop;
  if picked = ':sea' then
    return internal.fishing_roll('sea', bait, season, hour, rare_bonus, trash_rate);
  end if;
  return picked;
end
$$;

revoke execute on function internal.fishing_roll(text, text, text, integer, numeric, numeric) from public;

-- A cast: checks the water, the rod, the bait in the bag, the farm day and minute and the pace of casts,
-- then rolls the bite and records it as a grant (two of a fish now and then for a lure master). The answer
-- carries the bite and how long the float waits for it.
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
  season text;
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

  season := (array['spring', 'summer', 'autumn', 'winter'])[(day % 112) / 28 + 1];
  select * into modifiers from internal.fishing_modifiers(farm.skills);
  bite := case when learning then internal.fishing_easiest(water)
    else internal.fishing_roll(water, bait, season, minute / 60, modifiers.rare_bonus, modifiers.trash_rate) end;
  fish := exists (select 1 from internal.fishing_catches c where c.id = bite and c.kind = 'fish');
  items := jsonb_build_object(bite, case when fish and random() < modifiers.double_chance then 2 else 1 end);
  insert into internal.grants (owner_id, grant_id, kind, node, items) values (player, p_grant::text, 'fish', 'fish:' || water, items);
  return jsonb_build_object('result', 'granted', 'grant', p_grant, 'items', items, 'bite', bite,
    'waitMs', round((1200 + random() * 3300) / greatest(0.1, speed)));
end
$$;

revoke execute on function internal.fish_cast(uuid, internal.farms, uuid, jsonb) from public;
