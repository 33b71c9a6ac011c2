-- The journal replay of player_farm_sync: replays a journal over the stored farm and compares the end
-- with the document. Answers {reason, detail} when the write must be refused, else {ground, grants,
-- paid}: the new dropped-items ledger, the grant ids taken and the reward sources paid by this write.
-- Each record is held to what its action gives: items gained are items of the game; a harvest is its
-- crop's yield (at most one seed back and one bonus seed) and needs a plot of that crop, saved planted
-- or planted since (so each planted plot is harvested at most once); a craft is exactly its recipe
-- times its count; cooking gives only its dish, one or two plates a time; a purchase gives only the
-- item bought, sold in a shop (a price above 0), at its price times the quantity; rewards are the
-- game's own listed ones (paid once per game, 0014) or carry a server receipt; the citizen record,
-- like the kit repair, only gives back a missing resident card. Reference tables: 0007, 0011, 0015.

create function internal.replay_journal(player uuid, farm internal.farms, doc jsonb, ops jsonb) returns jsonb
language plpgsql stable
set search_path = ''
as $$
declare
  gold bigint := farm.gold;
  totals jsonb := internal.bag_totals(farm.inventory);
  house_before jsonb := internal.house_totals(farm.house);
  house_after jsonb := internal.house_totals(doc -> 'house');
  ground jsonb := farm.ground;
  moved jsonb := '{}';
  -- Granted items the bag did not take (they may have gone into the house instead).
  slack jsonb := '{}';
  taken text[] := '{}';
  paid text[] := '{}';
  entry jsonb;
  idx integer := 0;
  rules internal.journal_kinds;
  granted internal.grants;
  op_kind text;
  op_source text;
  record_gold bigint;
  change record;
  gained boolean;
  lost boolean;
  where_ text;
  item text;
  expected jsonb;
  harvest internal.crop_harvests;
  recipe_delta jsonb;
  -- Plots of each crop that may still be harvested: those saved planted, and those planted since.
  plots_left jsonb := (select coalesce(jsonb_object_agg(crop, planted), '{}') from (
    select p.value ->> 'cropId' as crop, count(*) as planted from jsonb_each(farm.plots) as p
    where jsonb_typeof(p.value -> 'cropId') = 'string' group by 1) as planted_plots);
begin
  for entry in select value from jsonb_array_elements(ops) loop
    op_kind := entry ->> 'k';
    op_source := entry ->> 's';
    record_gold := (entry ->> 'g')::bigint;
    where_ := format('#%s %s/%s', idx, op_kind, op_source);
    gained := exists (select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint > 0);
    lost := exists (select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint < 0);
    select * into rules from internal.journal_kinds where journal_kinds.kind = entry ->> 'k';
    if not found then
      return jsonb_build_object('reason', 'unknown_kind', 'detail', where_);
    end if;

    if rules.rule = 'refuse' then
      return jsonb_build_object('reason', 'debug_change', 'detail', where_);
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
    else
      if (record_gold > 0 and not rules.gold_in) or (record_gold < 0 and not rules.gold_out)
         or (gained and not rules.items_in) or (lost and not rules.items_out) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_);
      end if;
    end if;

    -- Gains of actions the device decides must be what those actions give.
    if rules.rule is distinct from 'grant' and exists (
        select 1 from jsonb_each(entry -> 'i') as c
        where (c.value #>> '{}')::bigint > 0 and not exists (select 1 from internal.item_catalog ic where ic.id = c.key)) then
      return jsonb_build_object('reason', 'unknown_item', 'detail', where_);
    end if;
    if op_kind = 'plant' then
      plots_left := internal.count_add(plots_left, op_source, (entry ->> 'n')::bigint);
    elsif op_kind = 'harvest' then
      plots_left := internal.count_add(plots_left, op_source, -1);
      if (plots_left ->> op_source)::bigint < 0 then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' no plot of this crop');
      end if;
      -- One plot: the crop's yield of produce, at most one seed back and one bonus seed.
      select * into harvest from internal.crop_harvests h where h.crop_id = op_source;
      if not found or coalesce((entry -> 'i' ->> harvest.produce)::bigint, 0) <> harvest.yield or exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where c.key <> harvest.produce and not ((c.key = harvest.seed or c.key = any(harvest.bonus_seeds))
            and (c.value #>> '{}')::bigint = 1))
         or (select count(*) from jsonb_object_keys(entry -> 'i') as k where k = any(harvest.bonus_seeds)) > 1 then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not this crop''s harvest');
      end if;
    elsif op_kind = 'craft' then
      -- Crafting n times takes n times the inputs and gives n times the output, exactly.
      select (select coalesce(jsonb_object_agg(d.key, (d.value #>> '{}')::bigint * (entry ->> 'n')::bigint), '{}')
        from jsonb_each(r.delta) as d) into recipe_delta from internal.craft_recipes r where r.id = op_source;
      if recipe_delta is null or recipe_delta <> entry -> 'i' then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not this recipe');
      end if;
    elsif op_kind = 'cook' then
      -- Cooking n times gives n to 2n plates of the dish and nothing else.
      if not exists (select 1 from internal.dishes d where d.id = op_source) or exists (
          select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint > 0 and c.key <> op_source)
         or coalesce((entry -> 'i' ->> op_source)::bigint, 0) not between (entry ->> 'n')::bigint and 2 * (entry ->> 'n')::bigint then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not this dish');
      end if;
    elsif op_kind = 'buy' and gained then
      -- A purchase gives only the item bought, from a shop that sells it, for its price each.
      if exists (select 1 from jsonb_each(entry -> 'i') as c where (c.value #>> '{}')::bigint > 0 and c.key <> op_source)
         or not exists (select 1 from internal.item_prices p where p.id = op_source and p.price > 0
           and record_gold = -p.price * coalesce((entry -> 'i' ->> op_source)::bigint, 0)) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' not the item bought at its price');
      end if;
    end if;

    if rules.rule = 'reward' and op_source like 'quest:%' then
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
      -- resident card: one each, and only when none is kept anywhere.
      if op_source not in ('tools', 'citizen') or exists (
          select 1 from jsonb_each(entry -> 'i') as c
          where c.key <> all(case op_source when 'tools' then array['hoe', 'watering_can']
              else array['quillowmeade_resident_card'] end)
            or (c.value #>> '{}')::bigint <> 1
            or coalesce((totals ->> c.key)::bigint, 0) > 0 or coalesce((house_before ->> c.key)::bigint, 0) > 0) then
        return jsonb_build_object('reason', 'not_allowed', 'detail', where_);
      end if;
    elsif rules.rule = 'gain' then
      if op_source in ('forage', 'wood', 'fish', 'monster', 'loot', 'debris') then
        return jsonb_build_object('reason', 'needs_grant', 'detail', where_);
      elsif op_source <> 'breed' then
        return jsonb_build_object('reason', 'unknown_source', 'detail', where_);
      end if;
    elsif rules.rule = 'paid' and gained and record_gold >= 0 then
      return jsonb_build_object('reason', 'not_allowed', 'detail', where_ || ' unpaid');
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
        moved := internal.count_add(moved, change.key, change.delta);
      elsif rules.rule = 'drop' then
        ground := internal.count_add(ground, change.key, least(9999, -change.delta));
      elsif rules.rule = 'pickup' then
        ground := internal.count_add(ground, change.key, -change.delta);
        if (ground ->> change.key)::bigint < 0 then
          return jsonb_build_object('reason', 'unproven_gain', 'detail', where_ || ' ' || change.key);
        end if;
      end if;
    end loop;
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
  -- The house may lose items (cooked from the fridge) but gains only what left the bag or a grant.
  select key into item from jsonb_object_keys(house_after || house_before || moved) as key
  where coalesce((house_after ->> key)::bigint, 0) - coalesce((house_before ->> key)::bigint, 0)
    > -coalesce((moved ->> key)::bigint, 0) + greatest(0, coalesce((slack ->> key)::bigint, 0))
  order by key limit 1;
  if item is not null then
    return jsonb_build_object('reason', 'storage_mismatch', 'detail', item);
  end if;
  return jsonb_build_object('ground', (select coalesce(jsonb_object_agg(g.key, g.value), '{}') from jsonb_each(ground) as g
    where (g.value #>> '{}')::bigint > 0), 'grants', to_jsonb(taken), 'paid', to_jsonb(paid));
end
$$;
revoke execute on function internal.replay_journal(uuid, internal.farms, jsonb, jsonb) from public;
