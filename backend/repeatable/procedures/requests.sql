-- Residents' requests issued by the server (the templates and the ledger are in 0085). The client asks with a
-- new key per request: the day, the template and the items its offer accepts are checked against the
-- server's copy of the templates, and the server prices the request itself. One request a farm day, at most
-- three open; asking again with the same key answers the first answer.

-- Requests of the current game (a new game leaves the older ones behind).
create or replace function internal.current_requests(player uuid) returns setof internal.mail_requests
language sql stable
set search_path = ''
as $$
  select r.* from internal.mail_requests r join internal.farms f on f.owner_id = r.owner_id
  where r.owner_id = player and r.issued_at > coalesce(f.new_game_at, '-infinity')
$$;

-- Why these items cannot be what the template asks for, or null when they can.
create or replace function internal.request_items_problem(t internal.request_templates, items text[]) returns text
language sql stable
set search_path = ''
as $$
  select case
    when cardinality(items) < 1 or cardinality(items) > 32 or (select count(distinct i) from unnest(items) as i) <> cardinality(items) then 'bad_items'
    when t.want = 'item' and items <> array[t.item] then 'bad_items'
    when t.want in ('seasonal_crop', 'owned_crop') and (cardinality(items) <> 1
      or not exists (select 1 from internal.crop_harvests h where h.produce = items[1])) then 'bad_items'
    when t.want in ('any_fish', 'fish') and ((t.want = 'fish') <> (cardinality(items) = 1) or exists (
      select 1 from unnest(items) as i where not exists (
        select 1 from internal.fishing_catches c where c.id = i and c.kind = 'fish' and c.class = t.rarity))) then 'bad_items'
  end
$$;

-- The gold: the template's own, else max(100, ceil((value × quantity × 1.5 + 50) / 50) × 50) where value is
-- half the cheapest accepted item's sell base.
create or replace function internal.request_reward(t internal.request_templates, items text[]) returns bigint
language sql stable
set search_path = ''
as $$
  select coalesce(t.gold::bigint, greatest(100, ceil(((select min(floor(s.sell_base / 2.0)) from internal.item_sales s
    where s.id = any(items)) * t.quantity * 1.5 + 50) / 50.0)::bigint * 50))
$$;

create or replace function public.mail_request_issue(p_key uuid, p_day integer, p_template text, p_items jsonb, p_days integer)
returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  farm internal.farms;
  answer jsonb;
  t internal.request_templates;
  items text[];
  refusal text;
  latest_day integer;
  reward bigint;
  request_id text;
  -- a crop not yet grown may be given its growing days plus three (at most six and three)
  longest integer;
begin
  select * into farm from internal.farms where owner_id = player for update;
  if not found then
    perform internal.refuse('farm_not_loaded');
  end if;
  if p_key is null then
    perform internal.refuse('bad_key');
  end if;
  answer := internal.repeated_answer(player, p_key, 'mail_request_issue');
  if answer is not null then
    return answer;
  end if;
  select * into t from internal.request_templates where id = p_template;
  -- the farm day may run ahead of the processed day by the night whose write is on its way, or follow the
  -- server's clock
  latest_day := greatest(farm.last_processed_day + 2,
    coalesce((select c.day + 1 from internal.farm_clocks c where c.owner_id = player), 0));
  if jsonb_typeof(p_items) = 'array' and not exists (select 1 from jsonb_array_elements(p_items) as e where jsonb_typeof(e) <> 'string') then
    items := array(select jsonb_array_elements_text(p_items));
  end if;
  longest := case when t.want in ('seasonal_crop', 'owned_crop') or exists (
    select 1 from internal.crop_harvests h where h.produce = t.item) then greatest(t.days, 9) else t.days end;

  if farm.protocol < 2 then
    refusal := 'no_authority';
  elsif t.id is null then
    refusal := 'unknown_template';
  elsif p_day is null or p_day < greatest(1, farm.last_processed_day) or p_day > latest_day then
    refusal := 'bad_day';
  elsif items is null then
    refusal := 'bad_items';
  elsif p_days is null or p_days < t.days or p_days > longest then
    refusal := 'bad_days';
  else
    refusal := internal.request_items_problem(t, items);
  end if;
  if refusal is null and exists (select 1 from internal.current_requests(player) r where r.day = p_day) then
    refusal := 'already_issued';
  elsif refusal is null and (select count(*) from internal.current_requests(player) r
      where r.paid_revision is null and r.expires_day >= p_day) >= 3 then
    refusal := 'too_many';
  end if;

  if refusal is not null then
    answer := jsonb_build_object('result', 'refused', 'reason', refusal);
  else
    reward := internal.request_reward(t, items);
    request_id := 'request:' || p_key::text;
    insert into internal.mail_requests (owner_id, request_id, key, day, template, items, quantity, reward, expires_day)
      values (player, request_id, p_key, p_day, t.id, items, t.quantity, reward, p_day + p_days - 1);
    answer := jsonb_build_object('result', 'issued', 'id', request_id, 'items', to_jsonb(items), 'quantity', t.quantity,
      'reward', reward, 'day', p_day, 'expiresDay', p_day + p_days - 1);
  end if;
  return internal.remember_answer(player, p_key, 'mail_request_issue', answer);
end
$$;

revoke execute on function internal.current_requests(uuid) from public;
revoke execute on function internal.request_items_problem(internal.request_templates, text[]) from public;
revoke execute on function internal.request_reward(internal.request_templates, text[]) from public;
revoke execute on function public.mail_request_issue(uuid, integer, text, jsonb, integer) from public, anon;

grant execute on function public.mail_request_issue(uuid, integer, text, jsonb, integer) to authenticated;
