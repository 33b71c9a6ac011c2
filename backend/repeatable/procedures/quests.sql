-- Pays a finished story quest's gold and items once per account (a new game does not pay them again), as a grant the farm takes into its
-- journal. The request id is the grant id: asking again with the same id (an answer lost on the way) answers
-- the first answer; asking with a new id after being paid answers `claimed`. The quest must be done in the
-- farm the server holds (its saved story), so an unsaved or unfinished quest is `not_done`.
create or replace function public.quest_claim(p_grant uuid, p_quest text) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  farm internal.farms;
  answer jsonb;
  reward internal.quest_rewards;
  quest_status text;
begin
  select * into farm from internal.farms where owner_id = player for update;
  if not found then
    perform internal.refuse('farm_not_loaded');
  end if;
  answer := internal.repeated_answer(player, p_grant, 'quest_claim');
  if answer is not null then
    return answer;
  end if;
  if farm.protocol < 2 then
    answer := jsonb_build_object('result', 'no_authority');
  else
    quest_status := farm.forest #>> array['story', 'quests', coalesce(p_quest, ''), 'status'];
    select * into reward from internal.quest_rewards r where r.quest_id = p_quest;
    if not found then
      answer := jsonb_build_object('result', 'unknown_quest');
    elsif exists (select 1 from internal.quest_claims c where c.owner_id = player and c.quest_id = p_quest) then
      answer := jsonb_build_object('result', 'claimed');
    elsif quest_status is distinct from 'done' then
      answer := jsonb_build_object('result', 'not_done');
    else
      insert into internal.quest_claims (owner_id, quest_id, grant_id) values (player, p_quest, p_grant::text);
      insert into internal.grants (owner_id, grant_id, kind, node, gold, items)
        values (player, p_grant::text, 'quest', 'quest:' || p_quest, reward.gold, reward.items);
      answer := jsonb_build_object('result', 'granted', 'grant', p_grant, 'gold', reward.gold, 'items', reward.items);
    end if;
  end if;
  return internal.remember_answer(player, p_grant, 'quest_claim', answer);
end
$$;

revoke execute on function public.quest_claim(uuid, text) from public, anon;

grant execute on function public.quest_claim(uuid, text) to authenticated;
