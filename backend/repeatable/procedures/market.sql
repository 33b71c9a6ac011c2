-- The day's market: the caller's tally and the tiers, and a sale made by the server itself from the saved
-- bag at the server's own price. Each sale is an idempotent operation keyed by the client's request id
-- (operations.sql): a request sent again is answered as first made, never paid twice.

-- The market day: the calendar date in UTC+7.
create or replace function internal.market_day(at timestamptz) returns date
language sql immutable
set search_path = ''
as $$ select ((at at time zone 'UTC') + interval '7 hours')::date $$;

-- The next UTC+7 midnight after a market day begins, in epoch milliseconds.
create or replace function internal.market_reset_ms(day date) returns bigint
language sql immutable
set search_path = ''
as $$ select (extract(epoch from (((day + 1)::timestamp - interval '7 hours') at time zone 'UTC')) * 1000)::bigint $$;

-- S(x): what the first x gold of base value sold in a day pays in all, through the tiers.
create or replace function internal.market_paid_up_to(x bigint) returns bigint
language sql stable
set search_path = ''
as $$
  select coalesce(floor(sum(greatest(0, least(x, coalesce(t.up_to, x)) - t.lower) * t.percent) / 100), 0)::bigint
  from (select up_to, percent, coalesce(lag(up_to) over (order by position), 0) as lower from internal.market_tiers) as t
$$;

-- The sell multiplier the owned professions give a category: level 5 effects first, then level 10.
create or replace function internal.sell_multiplier(skills jsonb, item_category text) returns numeric
language plpgsql stable
set search_path = ''
as $$
declare
  m numeric := 1;
  effect record;
begin
  if jsonb_typeof(skills -> 'professions') is distinct from 'array' then
    return 1;
  end if;
  for effect in select p.op, p.value from internal.sell_professions p
      where p.category = item_category
        and exists (select 1 from jsonb_array_elements_text(skills -> 'professions') as owned where owned = p.profession)
      order by p.level, p.profession loop
    m := case effect.op when 'set' then effect.value else m * effect.value end;
  end loop;
  return m;
end
$$;

-- The caller's market: today's usage, the tiers, the date and when it starts again.
create or replace function public.market_state() returns jsonb
language plpgsql stable
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  today date := internal.market_day(now());
begin
  return jsonb_build_object(
    'usage', coalesce((select usage from internal.market_usage where owner_id = player and day = today), 0),
    'tiers', (select jsonb_agg(jsonb_build_object('upTo', up_to, 'percent', percent) order by position) from internal.market_tiers),
    'date', today,
    'nextResetAtMs', internal.market_reset_ms(today),
    'serverNowMs', (extract(epoch from clock_timestamp()) * 1000)::bigint);
end
$$;

revoke execute on function public.market_state() from public, anon;

grant execute on function public.market_state() to authenticated;

-- Sells p_quantity of the item in one slot of the saved bag. The payout is the server's: an expected payout
-- that differs answers `price_changed` and sells nothing.
create or replace function public.market_sell(p_request_id uuid, p_slot integer, p_item_id text, p_quantity integer,
  p_expected_revision integer, p_expected_payout integer) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  answer jsonb;
  farm internal.farms;
  sale internal.item_sales;
  stack jsonb;
  unit bigint;
  base bigint;
  eligible boolean;
  today date := internal.market_day(now());
  used bigint;
  payout bigint;
  bag jsonb;
begin
  -- Lock first, so a request sent again while the first still runs waits and then sees its answer.
  perform 1 from internal.farms where owner_id = player for update;
  answer := internal.repeated_answer(player, p_request_id, 'market_sell');
  if answer is not null then
    return (answer - 'repeated') || jsonb_build_object('replayed', true);
  end if;
  if exists (select 1 from internal.market_bans where owner_id = player) then
    perform internal.refuse('banned');
  end if;
  if p_quantity is null or p_quantity < 1 or p_quantity > 9999 then
    perform internal.refuse('invalid_quantity');
  end if;
  farm := internal.lock_saved_farm(player, p_expected_revision);
  select * into sale from internal.item_sales where id = p_item_id;
  if not found or not sale.sellable or sale.carries_data then
    perform internal.refuse('not_sellable');
  end if;
  stack := case when p_slot between 0 and jsonb_array_length(farm.inventory) - 1 then farm.inventory -> p_slot end;
  if jsonb_typeof(stack) is distinct from 'object' or stack ->> 'itemId' is distinct from p_item_id or stack ? 'data' then
    perform internal.refuse('slot_changed');
  end if;
  if (stack ->> 'quantity')::integer < p_quantity then
    perform internal.refuse('not_enough');
  end if;

  unit := floor(sale.sell_base * round(internal.sell_multiplier(farm.skills, sale.category) * 100) / 200);
  base := unit * p_quantity;
  eligible := sale.category in ('crop', 'animal', 'cooked');
  select usage into used from internal.market_usage where owner_id = player and day = today for update;
  used := coalesce(used, 0);
  payout := case when eligible
    then internal.market_paid_up_to(least(2000000000, used + base)) - internal.market_paid_up_to(used) else base end;
  if p_expected_payout is not null and p_expected_payout <> payout then
    return jsonb_build_object('result', 'price_changed', 'quantity', 0, 'payout', payout, 'baseValue', base,
      'eligible', eligible, 'usage', used, 'date', today, 'nextResetAtMs', internal.market_reset_ms(today),
      'replayed', false, 'revision', farm.revision);
  end if;

  bag := jsonb_set(farm.inventory, array[p_slot::text], case when (stack ->> 'quantity')::integer = p_quantity then 'null'::jsonb
    else jsonb_set(stack, '{quantity}', to_jsonb((stack ->> 'quantity')::integer - p_quantity)) end);
  update internal.farms set inventory = bag, gold = least(999999999, gold + payout), revision = revision + 1, saved_at = now()
    where owner_id = player returning revision into farm.revision;
  if eligible then
    used := least(2000000000, used + base);
    insert into internal.market_usage as m (owner_id, day, usage) values (player, today, used)
      on conflict (owner_id, day) do update set usage = excluded.usage;
  end if;
  return internal.remember_answer(player, p_request_id, 'market_sell', jsonb_build_object('result', 'sold',
    'quantity', p_quantity, 'payout', payout, 'baseValue', base, 'eligible', eligible, 'usage', used, 'date', today,
    'nextResetAtMs', internal.market_reset_ms(today), 'replayed', false, 'revision', farm.revision));
end
$$;

revoke execute on function public.market_sell(uuid, integer, text, integer, integer, integer) from public, anon;

grant execute on function public.market_sell(uuid, integer, text, integer, integer, integer) to authenticated;
