-- Gems: the wallet, the gem shop and growth potions; each purchase or use is an idempotent operation
-- (operations.sql) against the saved farm's revision.

-- Locks the caller's saved farm and checks the expected revision.
create or replace function internal.lock_saved_farm(player uuid, expected_revision integer) returns internal.farms
language plpgsql
set search_path = ''
as $$
declare
  farm internal.farms;
begin
  select * into farm from internal.farms where owner_id = player for update;
  if not found or farm.revision = 0 then
    perform internal.refuse('farm_not_saved');
  end if;
  if expected_revision is distinct from farm.revision then
    perform internal.refuse('revision_conflict', format('expected %s, stored %s', expected_revision, farm.revision));
  end if;
  return farm;
end
$$;

-- The caller's gem balance (0 without a wallet).
create or replace function public.wallet_balance() returns integer
language sql
stable
security definer
set search_path = ''
as $$
  select coalesce((select balance from internal.gem_wallets where owner_id = internal.current_player()), 0)
$$;

revoke execute on function public.wallet_balance() from public, anon;

grant execute on function public.wallet_balance() to authenticated;

-- The gem shop's offers in display order.
create or replace function public.gems_shop_catalog() returns jsonb
language sql
stable
security invoker
set search_path = ''
as $$
  select coalesce(jsonb_agg(jsonb_build_object(
      'productId', product_id, 'itemId', item_id, 'quantity', quantity, 'priceGems', price_gems,
      'labelTh', label_th, 'labelEn', label_en) order by sort_order, product_id), '[]'::jsonb)
  from internal.gem_products
  where active
$$;

revoke execute on function public.gems_shop_catalog() from public, anon;

grant execute on function public.gems_shop_catalog() to authenticated;

-- Buys one offer with gems into the saved bag.
create or replace function public.gems_buy_item(p_product text, p_operation uuid, p_expected_revision integer) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  answer jsonb;
  farm internal.farms;
  offer internal.gem_products;
  wallet_left integer;
  bag jsonb;
begin
  -- Lock first, so a repeat sent while the first call still runs waits and then sees its answer.
  perform 1 from internal.farms where owner_id = player for update;
  answer := internal.repeated_answer(player, p_operation, 'gems_buy_item');
  if answer is not null then
    return answer;
  end if;
  farm := internal.lock_saved_farm(player, p_expected_revision);
  select * into offer from internal.gem_products where product_id = p_product and active;
  if not found then
    perform internal.refuse('unknown_product');
  end if;
  update internal.gem_wallets set balance = balance - offer.price_gems, updated_at = now()
    where owner_id = player and balance >= offer.price_gems
    returning balance into wallet_left;
  if wallet_left is null then
    if offer.price_gems > 0 then
      perform internal.refuse('not_enough_gems');
    end if;
    wallet_left := coalesce((select balance from internal.gem_wallets where owner_id = player), 0);
  end if;
  bag := internal.bag_add(farm.inventory, offer.item_id, offer.quantity, offer.max_stack);
  if bag is null then
    perform internal.refuse('bag_full');
  end if;
  update internal.farms set inventory = bag, revision = revision + 1, saved_at = now()
    where owner_id = player returning revision into farm.revision;
  return internal.remember_answer(player, p_operation, 'gems_buy_item', jsonb_build_object('revision', farm.revision,
    'balance', wallet_left, 'itemId', offer.item_id, 'quantity', offer.quantity, 'inventory', bag));
end
$$;

revoke execute on function public.gems_buy_item(text, uuid, integer) from public, anon;

grant execute on function public.gems_buy_item(text, uuid, integer) to authenticated;

-- Grows the crop on one plot by the potion's days; a crop always keeps at least one day left.
create or replace function public.use_growth_potion(p_potion text, p_plot text, p_operation uuid, p_expected_revision integer)
returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  answer jsonb;
  farm internal.farms;
  potion_days numeric;
  plot jsonb;
  crop internal.crops;
  total numeric;
  grown numeric;
  reduction numeric;
  stage integer;
  bag jsonb;
begin
  perform 1 from internal.farms where owner_id = player for update;
  answer := internal.repeated_answer(player, p_operation, 'use_growth_potion');
  if answer is not null then
    return answer;
  end if;
  farm := internal.lock_saved_farm(player, p_expected_revision);
  select days into potion_days from internal.growth_potions where item_id = p_potion;
  bag := internal.bag_take_one(farm.inventory, p_potion);
  if potion_days is null or bag is null then
    perform internal.refuse('no_potion');
  end if;
  if p_plot is null or p_plot !~ '^[0-9]{1,4}_[0-9]{1,4}$' then
    perform internal.refuse('plot_empty');
  end if;
  plot := farm.plots -> p_plot;
  if jsonb_typeof(plot) is distinct from 'object' or jsonb_typeof(plot -> 'cropId') is distinct from 'string' then
    perform internal.refuse('plot_empty');
  end if;
  select * into crop from internal.crops where id = plot ->> 'cropId';
  if not found then
    perform internal.refuse('unknown_crop');
  end if;
  total := (select sum(d) from unnest(crop.stage_days) as d);
  grown := case when jsonb_typeof(plot -> 'daysGrown') = 'number'
    then least(total, greatest(0, round((plot ->> 'daysGrown')::numeric, 2))) else 0 end;
  if coalesce((plot ->> 'isReady')::boolean, false) or grown >= total then
    perform internal.refuse('crop_already_ready');
  end if;
  reduction := round(least(potion_days, total - grown - 1), 2);
  if reduction <= 0 then
    perform internal.refuse('no_room');
  end if;
  grown := round(grown + reduction, 2);
  -- The stage is how many prefix sums of the stage days the growth has reached.
  select count(*) into stage from (
    select sum(d) over (order by n) as reached from unnest(crop.stage_days) with ordinality as s(d, n)) prefix
    where reached <= grown;
  plot := plot || jsonb_build_object('daysGrown', grown, 'stage', stage, 'isReady', grown >= total);
  update internal.farms set
    inventory = bag,
    plots = jsonb_set(plots, array[p_plot], plot),
    revision = revision + 1,
    saved_at = now()
  where owner_id = player returning revision into farm.revision;
  return internal.remember_answer(player, p_operation, 'use_growth_potion', jsonb_build_object('revision', farm.revision,
    'inventory', bag, 'daysGrown', grown, 'isReady', grown >= total, 'reduction', reduction,
    'remainingDays', total - grown, 'plot', plot));
end
$$;

revoke execute on function public.use_growth_potion(text, text, uuid, integer) from public, anon;

grant execute on function public.use_growth_potion(text, text, uuid, integer) to authenticated;

