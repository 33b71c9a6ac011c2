-- Letters from the team: the caller's open letters, and claiming one into the saved farm exactly once
-- (a claim carries a request id: its repeat after a lost answer is answered again, never paid twice).

-- The caller's letters not yet claimed and not withdrawn, oldest first.
create or replace function public.player_mail_inbox() returns jsonb
language sql stable
security definer
set search_path = ''
as $$
  select coalesce(jsonb_agg(jsonb_build_object(
      'id', m.id::text, 'senderName', m.sender_name, 'subject', m.subject, 'body', m.body, 'gold', m.gold,
      'items', (select coalesce(jsonb_agg(jsonb_build_object('itemId', i ->> 'itemId', 'quantity', (i ->> 'quantity')::integer)), '[]'::jsonb)
                from jsonb_array_elements(m.items) as i),
      'createdAt', floor(extract(epoch from m.created_at) * 1000)::bigint,
      'questOnRead', m.quest_on_read) order by m.created_at, m.id), '[]'::jsonb)
  from public.player_mail m
  where m.owner_id = internal.current_player() and m.claimed_at is null and not m.revoked
$$;

revoke execute on function public.player_mail_inbox() from public, anon;

grant execute on function public.player_mail_inbox() to authenticated;

-- Claims one letter into the saved farm at the expected revision: `claimed` with the revision, bag and gold
-- to adopt; `bag_full`, `already`, `revoked`, `not_found` and `conflict` change nothing. Items the game does
-- not know are left out.
create or replace function public.player_mail_claim(p_mail text, p_expected_revision integer, p_request_id uuid default null)
returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  answer jsonb;
  letter public.player_mail;
  farm internal.farms;
  bag jsonb;
  entry jsonb;
begin
  -- The farm row is locked first: a repeat sent while the first claim still runs waits for its answer.
  perform 1 from internal.farms where owner_id = player for update;
  if p_request_id is not null then
    answer := internal.repeated_answer(player, p_request_id, 'player_mail_claim');
    if answer is not null then
      return answer;
    end if;
  end if;
  if p_mail is null or p_mail !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' then
    return jsonb_build_object('result', 'not_found');
  end if;
  select * into letter from public.player_mail where id = p_mail::uuid and owner_id = player for update;
  if not found then
    return jsonb_build_object('result', 'not_found');
  elsif letter.revoked then
    return jsonb_build_object('result', 'revoked');
  elsif letter.claimed_at is not null then
    return jsonb_build_object('result', 'already');
  end if;
  select * into farm from internal.farms where owner_id = player;
  if not found or farm.revision = 0 or p_expected_revision is distinct from farm.revision then
    return jsonb_build_object('result', 'conflict');
  end if;
  bag := farm.inventory;
  for entry in select e from jsonb_array_elements(letter.items) as e loop
    continue when not exists (select 1 from internal.item_catalog c where c.id = entry ->> 'itemId');
    bag := internal.bag_add(bag, entry ->> 'itemId', (entry ->> 'quantity')::integer, coalesce((entry ->> 'maxStack')::integer, 99));
    if bag is null then
      return jsonb_build_object('result', 'bag_full');
    end if;
  end loop;
  update internal.farms set inventory = bag, gold = least(999999999, gold + letter.gold), revision = revision + 1, saved_at = now()
    where owner_id = player returning * into farm;
  update public.player_mail set claimed_at = now(), claimed_revision = farm.revision where id = letter.id;
  answer := jsonb_build_object('result', 'claimed', 'revision', farm.revision, 'inventory', farm.inventory, 'gold', farm.gold);
  if p_request_id is null then
    return answer;
  end if;
  return internal.remember_answer(player, p_request_id, 'player_mail_claim', answer);
end
$$;

revoke execute on function public.player_mail_claim(text, integer, uuid) from public, anon;

grant execute on function public.player_mail_claim(text, integer, uuid) to authenticated;
