-- Daily-quest coins: the balance, a purchase at a coin machine (clothes become owned; a decoration comes
-- as a grant taken once by a journal write), the clothes owned and the decoration grants not yet taken.

-- The caller's coin balance (0 without a wallet).
create or replace function public.town_coin_balance() returns integer
language sql stable
security definer
set search_path = ''
as $$
  select coalesce((select balance from internal.town_coin_wallets where owner_id = internal.current_player()), 0)
$$;

revoke execute on function public.town_coin_balance() from public, anon;

grant execute on function public.town_coin_balance() to authenticated;

-- Buys one offer with coins; refusals `unknown_item`, `already_owned`, `not_enough_coins` change nothing.
create or replace function public.town_coin_buy(p_item text) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  offer internal.town_coin_offers;
  left_over integer;
  grant_id text;
begin
  select * into offer from internal.town_coin_offers where item_id = p_item;
  if not found then
    perform internal.refuse('unknown_item');
  end if;
  -- The wallet row is locked first, so two purchases at once are paid one after the other.
  insert into internal.town_coin_wallets (owner_id) values (player) on conflict (owner_id) do nothing;
  perform 1 from internal.town_coin_wallets where owner_id = player for update;
  if offer.kind = 'clothing' and exists (select 1 from internal.town_coin_owned where owner_id = player and item_id = p_item) then
    perform internal.refuse('already_owned');
  end if;
  update internal.town_coin_wallets set balance = balance - offer.coins, updated_at = now()
    where owner_id = player and balance >= offer.coins returning balance into left_over;
  if left_over is null then
    perform internal.refuse('not_enough_coins');
  end if;
  if offer.kind = 'clothing' then
    insert into internal.town_coin_owned (owner_id, item_id) values (player, p_item);
    return jsonb_build_object('balance', left_over);
  end if;
  grant_id := gen_random_uuid()::text;
  insert into internal.grants (owner_id, grant_id, kind, items) values (player, grant_id, 'coin', jsonb_build_object(p_item, 1));
  return jsonb_build_object('balance', left_over, 'grant', grant_id);
end
$$;

revoke execute on function public.town_coin_buy(text) from public, anon;

grant execute on function public.town_coin_buy(text) to authenticated;

-- The clothes the caller bought with coins.
create or replace function public.town_coin_owned() returns jsonb
language sql stable
security definer
set search_path = ''
as $$
  select coalesce(jsonb_agg(item_id order by item_id), '[]'::jsonb) from internal.town_coin_owned where owner_id = internal.current_player()
$$;

revoke execute on function public.town_coin_owned() from public, anon;

grant execute on function public.town_coin_owned() to authenticated;

-- Decorations bought whose grant no write has taken yet: [{grant, item}].
create or replace function public.town_coin_open_grants() returns jsonb
language sql stable
security definer
set search_path = ''
as $$
  select coalesce(jsonb_agg(jsonb_build_object('grant', g.grant_id, 'item', i.key) order by g.issued_at, g.grant_id), '[]'::jsonb)
  from internal.grants g cross join lateral jsonb_each(g.items) as i
  where g.owner_id = internal.current_player() and g.kind = 'coin' and g.taken_revision is null and not g.voided
$$;

revoke execute on function public.town_coin_open_grants() from public, anon;

grant execute on function public.town_coin_open_grants() to authenticated;
