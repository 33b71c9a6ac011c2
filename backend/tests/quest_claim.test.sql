-- Story quest rewards: paid once per account as a grant, the same request id answered again after a lost
-- answer, refused for a quest the saved farm has not finished or another player finished.
begin;
select plan(11);

select tests.act_as_owner();
update internal.server_settings set value = '2' where key = 'new_farm_protocol';
select tests.create_user('ana');
select tests.create_user('ben');
select tests.act_as('ana');
select public.player_farm_load();
select tests.act_as('ben');
select public.player_farm_load();
select tests.act_as_owner();
update internal.farms set forest = '{"story": {"v": 1, "quests": {"forest_materials": {"status": "done", "progress": [1,1,1,1,20,0]}, "tutorial_day3_meet_sam": {"status": "active", "progress": [0]}}}}'
  where owner_id = tests.user_id('ana');

select tests.act_as('ana');
select is(public.quest_claim('00000000-0000-4000-8000-000000000001', 'forest_materials') - 'repeated',
  '{"result": "granted", "grant": "00000000-0000-4000-8000-000000000001", "gold": 500, "items": {}}'::jsonb,
  'a finished quest is paid its gold as a grant');
select is(public.quest_claim('00000000-0000-4000-8000-000000000001', 'forest_materials'),
  '{"result": "granted", "grant": "00000000-0000-4000-8000-000000000001", "gold": 500, "items": {}, "repeated": true}'::jsonb,
  'the same request id after a lost answer gets the same grant back');
select is(public.quest_claim('00000000-0000-4000-8000-000000000002', 'forest_materials') ->> 'result', 'claimed',
  'a new request for a paid quest pays nothing');
select is((select count(*) from internal.grants where grant_id like '00000000-0000-4000-8000-00000000000_')::integer, 1,
  'one grant was issued in all');
select is(public.player_farm_load() -> 'economy' -> 'questsPaid', '["forest_materials"]'::jsonb, 'the load answer names the paid quest');
select is(public.quest_claim('00000000-0000-4000-8000-000000000003', 'tutorial_day3_meet_sam') ->> 'result', 'not_done',
  'a quest the saved farm still has active is not paid');
select is(public.quest_claim('00000000-0000-4000-8000-000000000004', 'new_farm') ->> 'result', 'unknown_quest',
  'a quest without a gold or item reward is not paid');
select is(public.quest_claim('00000000-0000-4000-8000-000000000005', 'x'';drop table internal.farms;--') ->> 'result', 'unknown_quest',
  'an invented quest id is only a name');

select tests.act_as('ben');
select is(public.quest_claim('00000000-0000-4000-8000-000000000001', 'forest_materials') ->> 'result', 'not_done',
  'another player finishing a quest does not make it done for this one, even with the same request id');
select is((select count(*) from internal.quest_claims)::integer, 0, 'a player sees none of another player''s claims');

select tests.act_as_owner();
update internal.farms set protocol = 1 where owner_id = tests.user_id('ben');
select tests.act_as('ben');
select is(public.quest_claim('00000000-0000-4000-8000-000000000006', 'forest_materials') ->> 'result', 'no_authority',
  'a farm the server does not keep the economy of is not paid by it');

select * from finish();
rollback;
