-- What each story quest pays in gold and items (friendship and titles are the farm's own); re-runnable.
insert into internal.quest_rewards (quest_id, gold, items) values
  ('forest_materials', 500, '{}'),
  ('tutorial_day3_meet_sam', 100, '{}'),
  ('ranch_new_friends', 500, '{}'),
  ('ranch_growing_farm', 1000, '{}'),
  ('ranch_little_family', 1500, '{}'),
  ('plant_breeding_house_intro', 500, '{}'),
  ('qm_loykrathong_001', 500, '{"lotus_token": 30}'),
  ('qm_loykrathong_002', 500, '{"lotus_token": 40}'),
  ('qm_loykrathong_003', 700, '{"lotus_token": 40}'),
  ('qm_loykrathong_004', 700, '{"lotus_token": 40}'),
  ('qm_loykrathong_005', 1000, '{"lotus_token": 50}'),
  ('qm_christmas_001', 500, '{"snowflake_token": 30}'),
  ('qm_christmas_002', 500, '{"snowflake_token": 40}'),
  ('qm_christmas_003', 700, '{"snowflake_token": 40}'),
  ('qm_christmas_004', 700, '{"snowflake_token": 40}'),
  ('qm_christmas_005', 1000, '{"snowflake_token": 50}')
on conflict (quest_id) do update set gold = excluded.gold, items = excluded.items;
delete from internal.quest_rewards where quest_id not in (
  'forest_materials', 'tutorial_day3_meet_sam', 'ranch_new_friends', 'ranch_growing_farm', 'ranch_little_family',
  'plant_breeding_house_intro', 'qm_loykrathong_001', 'qm_loykrathong_002', 'qm_loykrathong_003', 'qm_loykrathong_004',
  'qm_loykrathong_005', 'qm_christmas_001', 'qm_christmas_002', 'qm_christmas_003', 'qm_christmas_004', 'qm_christmas_005');

-- Every story quest by id: the quests a team letter may start when read.
insert into internal.story_quests (quest_id) values
  ('new_farm'),
  ('first_rice'),
  ('forest_materials'),
  ('welcome_valley'),
  ('tutorial_day3_meet_sam'),
  ('fishing_day'),
  ('first_harvest'),
  ('first_craft'),
  ('mine_call'),
  ('tutorial_day8_cooking'),
  ('ranch_new_friends'),
  ('ranch_growing_farm'),
  ('ranch_little_family'),
  ('plant_breeding_house_intro'),
  ('town_citizen_registration'),
  ('qm_main_ship_001'),
  ('qm_main_ship_002'),
  ('qm_main_ship_003'),
  ('qm_main_ship_004'),
  ('qm_main_ship_005'),
  ('qm_loykrathong_001'),
  ('qm_loykrathong_002'),
  ('qm_loykrathong_003'),
  ('qm_loykrathong_004'),
  ('qm_loykrathong_005'),
  ('qm_christmas_001'),
  ('qm_christmas_002'),
  ('qm_christmas_003'),
  ('qm_christmas_004'),
  ('qm_christmas_005')
on conflict (quest_id) do nothing;
delete from internal.story_quests where quest_id not in (
  'new_farm', 'first_rice', 'forest_materials', 'welcome_valley', 'tutorial_day3_meet_sam', 'fishing_day',
  'first_harvest', 'first_craft', 'mine_call', 'tutorial_day8_cooking', 'ranch_new_friends',
  'ranch_growing_farm', 'ranch_little_family', 'plant_breeding_house_intro', 'town_citizen_registration',
  'qm_main_ship_001', 'qm_main_ship_002', 'qm_main_ship_003', 'qm_main_ship_004', 'qm_main_ship_005',
  'qm_loykrathong_001', 'qm_loykrathong_002', 'qm_loykrathong_003', 'qm_loykrathong_004', 'qm_loykrathong_005',
  'qm_christmas_001', 'qm_christmas_002', 'qm_christmas_003', 'qm_christmas_004', 'qm_christmas_005');
