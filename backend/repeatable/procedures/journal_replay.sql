-- The journal replay with a rule for every kind (0020) and the document held to what the records allow:
-- - plots: per crop, the document plants no more plots than the stored farm had, plus plant records (each
--   took one seed), minus harvest records (each empties one plot); a harvest needs a plot of its crop that
--   is ready by then, and no plot grows further than the nights of this write (and growth potions spent)
--   allow, at the fastest rate a profession gives;
-- - storage: the house as stored, changed by the move records; it never gives out what it does not hold
--   at that point of the journal, and ends with no more of anything than that (plus granted items the bag
--   did not take);
-- - the farm day: `lastProcessedDay` moves by exactly one day per `night` record (sleep or fainting), and
--   the clock is not ahead of it;
-- - cooking takes its dish's ingredient lines (0025), at most one unit a dish kept back by a profession;
-- - a keep record comes at most once per source a write, for an item then held nowhere, bag or house;
-- - every purchase is priced from the server's tables: items and recipe sheets (item_prices), clothes
--   (wardrobe_prices); sales are made by market_sell, and a sale in the journal is refused;
-- - a resident's request is paid from the server's own record (mail_requests), once: its gold exactly, and
--   its quantity taken from the items it accepts, before its last day.

create or replace function internal.replay_journal(player uuid, farm internal.farms, doc jsonb, ops jsonb) returns jsonb
language plpgsql stable
set search_path = ''
as $$
declare
  gold bigint := farm.gold;
  totals jsonb := internal.bag_totals(farm.inventory);
  house_before jsonb := internal.house_totals(farm.house);
  house_after jsonb := internal.house_totals(doc -> 'house');
  -- The house as the journal has it so far.
  house_now jsonb := internal.house_totals(farm.house);
  ground jsonb := farm.ground;
  -- Granted items the bag did not take (they may have gone into the house instead).
  slack jsonb := '{}';
  taken text[] := '{}';
  paid text[] := '{}';
  asked internal.mail_requests;
  requests_paid text[] := '{}';
  kept text[] := '{}';
  nights integer := 0;
  potion_days numeric := 0;
  growth numeric;
  entry jsonb;
  idx integer := 0;
  rules internal.journal_kinds;
  granted internal.grants;
  op_kind text;
  op_source text;
  op_count bigint;
  record_gold bigint;
  change record;
  gained boolean;
  lost boolean;
  where_ text;
  item text;
  expected jsonb;
  harvest internal.crop_harvests;
  recipe_delta jsonb;
  required bigint;
  -- Plots of each crop that may still be harvested (those saved planted, and those planted since), and
  -- the plots planted and harvested by this write.
  plots_left jsonb := (select coalesce(jsonb_object_agg(crop, planted), '{}') from (
    select p.value ->> 'cropId' as crop, count(*) as planted from jsonb_each(farm.plots) as p
    where jsonb_typeof(p.value -> 'cropId') = 'string' group by 1) as planted_plots);
  planted jsonb := '{}';
  harvested jsonb := '{}';
  last_day integer;
begin
  for entry in select value from jsonb_array_elements(ops) loop
    op_kind := entry ->> 'k';
    op_source := entry ->> 's';
    op_count := (entry ->> 'n')::bigint;
    record_gold := (entry ->> 'g')::bigint;
    where_ := format('#%s %s/%s', idx, op_kind, op_source);
    gained := exists (select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint > 0);
    lost := exists (select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint < 0);
    select * into rules from internal.journal_kinds where journal_kinds.kind = entry ->> 'k';
    if not found then
      return jsonb_build_object('reason', 'unknown_kind', 'detail', where_);
    end if;

    if rules.rule = 'refuse' then
      return jsonb_build_object('reason', rules.refusal, 'detail', where_);
    elsif rules.rule = 'reset' then
      return jsonb_build_object('reason', 'reset_not_alone', 'detail', where_);
    elsif rules.rule = 'unknown' and (gained or record_gold > 0) then
      return jsonb_build_object('reason', 'unknown_change', 'detail', where_);
    end if;

    if rules.rule = 'grant' then
      select * into granted from internal.grants g where g.owner_id = player and g.grant_id = op_source and not g.voided;
      if not found then
        return jsonb_build_object('reason', 'unknown_grant', 'detail', where_);
      end if;
      if granted.taken_revision is not null or op_source = any(taken) then
        return jsonb_build_object('reason', 'grant_taken', 'detail', where_);
      end if;
      if lost or (record_gold <> 0 and record_gold <> granted.gold) or exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where (c.value #>> '{}')::bigint > coalesce((granted.items ->> c.key)::bigint, 0)) then
        return jsonb_build_object('reason', 'grant_mismatch', 'detail', where_);
      end if;
      for change in select g.key, (g.value #>> '{}')::bigint - coalesce((entry -> 'i' ->> g.key)::bigint, 0) as left_over
          from jsonb_each(granted.items) as g loop
        slack := internal.count_add(slack, change.key, change.left_over);
      end loop;
      taken := taken || op_source;
    elsif (record_gold > 0 and not rules.gold_in) or (record_gold < 0 and not rules.gold_out)
        or (gained and not rules.items_in) or (lost and not rules.items_out) then
      return jsonb_build_object('reason', 'not_allowed', 'detail', where_);
    end if;

    -- Gains of actions the device decides must be items of the game.
    if rules.rule <> 'grant' and exists (
        select 1 from jsonb_each(entry -> 'i') as c
        where (c.value #>> '{}')::bigint > 0 and not exists (select 1 from internal.item_catalog ic where ic.id = c.key)) then
      return jsonb_build_object('reason', 'unknown_item', 'detail', where_);
    end if;

    if rules.rule = 'plant' then
      -- n plots, each took one seed of the crop: exactly that, nothing else.
      select * into harvest from internal.crop_harvests h where h.crop_id = op_source;
      if not found or op_count < 1 or entry -> 'i' <> jsonb_build_object(harvest.seed, -op_count) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not one seed a plot');
      end if;
      plots_left := internal.count_add(plots_left, op_source, op_count);
      planted := internal.count_add(planted, op_source, op_count);
    elsif rules.rule = 'harvest' then
      plots_left := internal.count_add(plots_left, op_source, -1);
      if (plots_left ->> op_source)::bigint < 0 then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' no plot of this crop');
      end if;
      harvested := internal.count_add(harvested, op_source, 1);
      -- One plot: the crop's yield of produce, at most one seed back and one bonus seed.
      select * into harvest from internal.crop_harvests h where h.crop_id = op_source;
      if not found or coalesce((entry -> 'i' ->> harvest.produce)::bigint, 0) <> harvest.yield or exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where c.key <> harvest.produce and not ((c.key = harvest.seed or c.key = any(harvest.bonus_seeds))
            and (c.value #>> '{}')::bigint = 1))
         or (select count(*) from jsonb_object_keys(entry -> 'i') as k where k = any(harvest.bonus_seeds)) > 1 then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not this crop''s harvest');
      end if;
    elsif rules.rule = 'craft' then
      -- Crafting n times takes n times the inputs and gives n times the output, exactly.
      select (select coalesce(jsonb_object_agg(d.key, (d.value #>> '{}')::bigint * op_count), '{}')
        from jsonb_each(r.delta) as d) into recipe_delta from internal.craft_recipes r where r.id = op_source;
      if recipe_delta is null or recipe_delta <> entry -> 'i' then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not this recipe');
      end if;
    elsif rules.rule = 'cook' then
      -- Cooking n times gives n to 2n plates of the dish and nothing else, and takes the dish's lines n
      -- times, of which a profession may keep back one unit a dish; only items a line accepts.
      select sum(quantity) * op_count into required from internal.dish_ingredients where dish_id = op_source;
      if required is null or op_count < 1 or exists (
          select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint > 0 and c.key <> op_source)
         or coalesce((entry -> 'i' ->> op_source)::bigint, 0) not between op_count and 2 * op_count then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not this dish');
      end if;
      if exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where (c.value #>> '{}')::bigint < 0 and not exists (
            select 1 from internal.dish_ingredients l where l.dish_id = op_source
              and (l.item_id = c.key or exists (select 1 from internal.ingredient_categories m
                where m.category = l.category and m.item_id = c.key))))
         or (select coalesce(-sum((c.value #>> '{}')::bigint), 0) from jsonb_each(entry -> 'i') as c
             where (c.value #>> '{}')::bigint < 0) not between required - op_count and required
         or exists (
          select 1 from internal.dish_ingredients l where l.dish_id = op_source
            and (select coalesce(-sum((c.value #>> '{}')::bigint), 0) from jsonb_each(entry -> 'i') as c
                 where (c.value #>> '{}')::bigint < 0 and (l.item_id = c.key or exists (
                   select 1 from internal.ingredient_categories m where m.category = l.category and m.item_id = c.key)))
              < (l.quantity - 1) * op_count)
         or exists (
          -- Items only one line accepts count for that line, so none takes more than its share.
          select 1 from internal.dish_ingredients l where l.dish_id = op_source
            and (select coalesce(-sum((c.value #>> '{}')::bigint), 0) from jsonb_each(entry -> 'i') as c
                 where (c.value #>> '{}')::bigint < 0 and (
                   select count(*) from internal.dish_ingredients o where o.dish_id = op_source
                     and (o.item_id = c.key or exists (select 1 from internal.ingredient_categories m
                       where m.category = o.category and m.item_id = c.key))) = 1
                   and (l.item_id = c.key or exists (
                     select 1 from internal.ingredient_categories m where m.category = l.category and m.item_id = c.key)))
              > l.quantity * op_count) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not this dish''s ingredients');
      end if;
    elsif rules.rule = 'paid' and op_source like 'clothing:%' then
      -- Clothes change no item and cost their gold price in the wardrobe (a coin-only piece is not sold for gold).
      if gained or not exists (select 1 from internal.wardrobe_prices w where w.id = substr(op_source, 10)
          and w.gold is not null and record_gold = -w.gold) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not the clothing bought at its price');
      end if;
    elsif rules.rule = 'paid' then
      -- A purchase gives only the item bought, for its price each; a recipe sheet gives nothing and costs its price once.
      if exists (select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint > 0 and c.key <> op_source)
         or not exists (select 1 from internal.item_prices p where p.id = op_source and p.price > 0
           and record_gold = -p.price * case when gained then (entry -> 'i' ->> op_source)::bigint else 1 end) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not the item bought at its price');
      end if;
    elsif rules.rule = 'spend' and op_source = 'growth_potion' then
      -- Days of growth the potions spent here may add to a crop.
      potion_days := potion_days + coalesce((select sum(-(c.value #>> '{}')::numeric * substring(c.key from '^growth_potion_([0-9])$')::numeric)
        from jsonb_each(entry -> 'i') as c where c.key ~ '^growth_potion_[0-9]$'), 0);
    elsif rules.rule = 'night' then
      nights := nights + 1;
      if entry ? 'd' and (entry ->> 'd')::numeric > farm.last_processed_day + nights then
        return jsonb_build_object('reason', 'day_mismatch', 'detail', where_ || ' a day beyond the nights slept');
      end if;
    elsif rules.rule = 'reward' and op_source like 'quest:%' then
      -- The server pays quests itself; the farm takes them as grants.
      return jsonb_build_object('reason', 'needs_grant', 'detail', where_);
    elsif rules.rule = 'reward' and exists (select 1 from internal.reward_sources r where r.source = op_source) then
      -- A reward the game gives once, up to its listed gold and items.
      if op_kind || ':' || op_source = any(paid)
         or exists (select 1 from internal.paid_rewards p where p.owner_id = player and p.source = op_kind || ':' || op_source) then
        return jsonb_build_object('reason', 'reward_repeated', 'detail', where_);
      end if;
      if exists (select 1 from internal.reward_sources r where r.source = op_source and (record_gold > r.gold or exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where (c.value #>> '{}')::bigint > coalesce((r.items ->> c.key)::bigint, 0)))) then
        return jsonb_build_object('reason', 'grant_mismatch', 'detail', where_);
      end if;
      paid := paid || (op_kind || ':' || op_source);
    elsif op_kind = 'request' then
      select * into asked from internal.current_requests(player) r where r.request_id = op_source;
      if not found then
        return jsonb_build_object('reason', 'unknown_request', 'detail', where_);
      end if;
      if asked.paid_revision is not null or op_source = any(requests_paid) then
        return jsonb_build_object('reason', 'request_paid', 'detail', where_);
      end if;
      if record_gold <> asked.reward or gained
         or exists (select 1 from jsonb_each(entry -> 'i') as c where c.key <> all(asked.items))
         or (select coalesce(-sum((c.value #>> '{}')::bigint), 0) from jsonb_each(entry -> 'i') as c) <> asked.quantity
         or (entry ? 'd' and (entry ->> 'd') is distinct from asked.day::text) then
        return jsonb_build_object('reason', 'request_mismatch', 'detail', where_);
      end if;
      -- the farm day of this record: the stored one and the nights slept before it
      if farm.last_processed_day + nights + 1 > asked.expires_day then
        return jsonb_build_object('reason', 'request_expired', 'detail', where_);
      end if;
      requests_paid := requests_paid || op_source;
    elsif rules.rule in ('reward', 'once') then
      -- Every other reward (town boards, login gifts, events, letters, resident requests) needs the
      -- receipt the server issued for it: `town:<receipt>` or the receipt itself, taken once.
      select * into granted from internal.grants g
        where g.owner_id = player and g.kind = 'receipt' and not g.voided
          and g.grant_id = case when op_source like 'town:%' then substr(op_source, 6) else op_source end;
      if not found then
        return jsonb_build_object('reason', 'no_receipt', 'detail', where_);
      end if;
      if granted.taken_revision is not null or granted.grant_id = any(taken) then
        return jsonb_build_object('reason', 'grant_taken', 'detail', where_);
      end if;
      if record_gold > granted.gold or exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where (c.value #>> '{}')::bigint > coalesce((granted.items ->> c.key)::bigint, 0)) then
        return jsonb_build_object('reason', 'grant_mismatch', 'detail', where_);
      end if;
      taken := taken || granted.grant_id;
    elsif rules.rule = 'keep' then
      -- The kit repair gives back a missing hoe or watering can, and the citizen record a missing
      -- resident card: one each, once a write, and only when none is held in the bag or the house now.
      if op_source not in ('tools', 'citizen') or op_source = any(kept) or exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where c.key <> all(case op_source when 'tools' then array['hoe', 'watering_can']
              else array['quillowmeade_resident_card'] end)
            or (c.value #>> '{}')::bigint <> 1
            or coalesce((totals ->> c.key)::bigint, 0) > 0 or coalesce((house_now ->> c.key)::bigint, 0) > 0) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_);
      end if;
      kept := kept || op_source;
    end if;

    -- Apply the record and check that nothing went below zero.
    gold := gold + record_gold;
    if gold < 0 then
      return jsonb_build_object('reason', 'overdrawn', 'detail', where_ || ' gold');
    end if;
    for change in select c.key, (c.value #>> '{}')::bigint as delta from jsonb_each(entry -> 'i') as c loop
      totals := internal.count_add(totals, change.key, change.delta);
      if (totals ->> change.key)::bigint < 0 then
        return jsonb_build_object('reason', 'overdrawn', 'detail', where_ || ' ' || change.key);
      end if;
      if rules.rule = 'move' then
        house_now := internal.count_add(house_now, change.key, -change.delta);
      elsif rules.rule = 'drop' then
        ground := internal.count_add(ground, change.key, least(9999, -change.delta));
      elsif rules.rule = 'pickup' then
        ground := internal.count_add(ground, change.key, -change.delta);
        if (ground ->> change.key)::bigint < 0 then
          return jsonb_build_object('reason', 'unproven_gain', 'detail', where_ || ' ' || change.key);
        end if;
      end if;
    end loop;
    if rules.rule = 'move' then
      -- A move takes out of the house only what it holds at this point.
      select key into item from jsonb_each(house_now) as h(key, value) where (value #>> '{}')::bigint < 0 order by key limit 1;
      if item is not null then
        return jsonb_build_object('reason', 'storage_mismatch', 'detail', where_ || ' ' || item);
      end if;
    end if;
    idx := idx + 1;
  end loop;

  if gold <> (doc ->> 'gold')::bigint then
    return jsonb_build_object('reason', 'gold_mismatch', 'detail', format('journal %s, document %s', gold, doc ->> 'gold'));
  end if;
  expected := (select coalesce(jsonb_object_agg(t.key, t.value), '{}') from jsonb_each(totals) as t
    where (t.value #>> '{}')::bigint <> 0);
  if expected <> internal.bag_totals(doc -> 'inventory') then
    select key into item from (
      select key from jsonb_object_keys(expected || internal.bag_totals(doc -> 'inventory')) as key
      where coalesce((expected ->> key)::bigint, 0) <> coalesce((internal.bag_totals(doc -> 'inventory') ->> key)::bigint, 0)
      order by key limit 1) as differing;
    return jsonb_build_object('reason', 'items_mismatch', 'detail', format('%s: journal %s, document %s', item,
      coalesce((expected ->> item)::bigint, 0), coalesce((internal.bag_totals(doc -> 'inventory') ->> item)::bigint, 0)));
  end if;
  -- The house ends with no more of anything than the moves left in it (it may lose what the client could
  -- not read back), plus granted items the bag did not take.
  select key into item from jsonb_object_keys(house_after || house_now) as key
  where coalesce((house_after ->> key)::bigint, 0)
    > greatest(0, coalesce((house_now ->> key)::bigint, 0)) + greatest(0, coalesce((slack ->> key)::bigint, 0))
  order by key limit 1;
  if item is not null then
    return jsonb_build_object('reason', 'storage_mismatch', 'detail', item);
  end if;

  -- The farm day moves exactly one day per night; the clock is not ahead of the processed day. A clock
  -- saved behind its processed day (farms made before 0019) first catches up with it, processing nothing.
  last_day := (doc ->> 'lastProcessedDay')::integer;
  if last_day <> farm.last_processed_day + greatest(0, nights - greatest(0, farm.last_processed_day - case
      when jsonb_typeof(farm.time_state -> 'day') = 'number' then (farm.time_state ->> 'day')::numeric - 1
      else farm.last_processed_day end)) then
    return jsonb_build_object('reason', 'day_mismatch', 'detail',
      format('processed day %s after %s and %s nights', last_day, farm.last_processed_day, nights));
  end if;
  if jsonb_typeof(doc #> '{timeState,day}') = 'number' and (doc #>> '{timeState,day}')::numeric - 1 > last_day then
    return jsonb_build_object('reason', 'day_mismatch', 'detail', format('clock day %s after processed day %s',
      doc #>> '{timeState,day}', last_day));
  end if;

  -- Plots follow from the stored ones and the records: never more of a crop than were saved, planted and
  -- not harvested; never grown further than these nights (and potions) allow; harvests only of ready ones.
  growth := 1.1 * nights + potion_days + 0.01 * (nights + 1);
  with stored as (
    select p.key, p.value ->> 'cropId' as crop,
      case when jsonb_typeof(p.value -> 'daysGrown') = 'number' then (p.value ->> 'daysGrown')::numeric else 0 end as grown
    from jsonb_each(farm.plots) as p where jsonb_typeof(p.value -> 'cropId') = 'string'),
  written as (
    select p.key, p.value ->> 'cropId' as crop,
      case when jsonb_typeof(p.value -> 'daysGrown') = 'number' then (p.value ->> 'daysGrown')::numeric else 0 end as grown
    from jsonb_each(doc -> 'plots') as p where jsonb_typeof(p.value -> 'cropId') = 'string'),
  crops as (select crop from stored union select crop from written union select jsonb_object_keys(planted)
    union select jsonb_object_keys(harvested))
  select coalesce(
    (select format('%s: %s planted, at most %s', c.crop, (select count(*) from written w where w.crop = c.crop),
        (select count(*) from stored s where s.crop = c.crop) + coalesce((planted ->> c.crop)::bigint, 0)
          - coalesce((harvested ->> c.crop)::bigint, 0))
     from crops c
     where (select count(*) from written w where w.crop = c.crop) > (select count(*) from stored s where s.crop = c.crop)
       + coalesce((planted ->> c.crop)::bigint, 0) - coalesce((harvested ->> c.crop)::bigint, 0)
     order by c.crop limit 1),
    (select format('%s grown %s', w.key, w.grown) from written w
     left join stored s on s.key = w.key and s.crop = w.crop
     where w.grown > coalesce(s.grown, 0) + growth order by w.key limit 1),
    (select format('%s: %s harvested, not ready', c.crop, harvested ->> c.crop)
     from crops c join internal.crop_growth g on g.crop_id = c.crop
     where coalesce((harvested ->> c.crop)::bigint, 0) > (select count(*) from stored s where s.crop = c.crop
         and s.grown + growth >= g.total_growth)
       + case when growth >= g.total_growth then coalesce((planted ->> c.crop)::bigint, 0) else 0 end
     order by c.crop limit 1))
  into item;
  if item is not null then
    return jsonb_build_object('reason', 'plots_mismatch', 'detail', item);
  end if;

  return jsonb_build_object('ground', (select coalesce(jsonb_object_agg(g.key, g.value), '{}') from jsonb_each(ground) as g
    where (g.value #>> '{}')::bigint > 0), 'grants', to_jsonb(taken), 'paid', to_jsonb(paid), 'requests', to_jsonb(requests_paid));
end
$$;

revoke execute on function internal.replay_journal(uuid, internal.farms, jsonb, jsonb) from public;

