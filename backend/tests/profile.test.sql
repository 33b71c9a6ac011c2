-- Display names are unique in any letter case; looks name real wardrobe items.
begin;
select plan(12);

create function pg_temp.try_look(look jsonb) returns text language plpgsql as $$
begin
  perform public.player_set_appearance(look);
  return 'stored';
exception when others then
  declare detail text;
  begin
    get stacked diagnostics detail = pg_exception_detail;
    return sqlerrm || ' ' || detail;
  end;
end $$;

select tests.create_user('ana');
select tests.create_user('ben');

select tests.act_as('ana');
select is(public.player_set_name('Mali'), 'Mali', 'a free name is stored and answered');
select is(public.player_name_available('Mali'), true, 'the caller''s own name counts as free');
select is((public.player_farm_load() ->> 'displayName'), 'Mali', 'the load answer carries the display name');

select tests.act_as('ben');
select is(public.player_name_available('mALi'), false, 'a name taken in another letter case is not free');
select throws_ok($$ select public.player_set_name('MALI') $$, '23505', 'name_taken',
  'another player''s name in any case is name_taken');
select throws_ok($$ select public.player_set_name(' Ben') $$, 'P0001', 'invalid_name', 'an untrimmed name is refused');
select throws_ok($$ select public.player_set_name('B') $$, 'P0001', 'invalid_name', 'a one-letter name is refused');
select is(public.player_set_name('เบนจามินจัง'), 'เบนจามินจัง', 'a Thai name is accepted');

-- Looks.
select lives_ok($$ select public.player_set_appearance('{"gender": "female", "name": "ignored", "hair": "hair_f01",
  "top": "top_f_jacket_red", "bottom": "skirt_pink", "shoes": "shoes_01", "hat": "", "back": "backpack_tan",
  "hairColor": "#332211"}') $$, 'a look of known wardrobe items is stored');
select is((public.player_farm_load() -> 'appearance'),
  '{"gender": "female", "hair": "hair_f01", "top": "top_f_jacket_red", "bottom": "skirt_pink", "shoes": "shoes_01",
    "hat": null, "glasses": null, "cheek": null, "mouth": null, "back": "backpack_tan", "hairColor": "#332211"}'::jsonb,
  'the stored look drops the name and keeps empty slots as none');

select results_eq($$
  select pg_temp.try_look(look) from (values
    ('{"gender": "robot", "hair": "hair_01", "top": "shirt_01", "bottom": "pants_01", "shoes": "shoes_01"}'::jsonb),
    ('{"gender": "male", "hair": "hair_f01", "top": "shirt_01", "bottom": "pants_01", "shoes": "shoes_01"}'),
    ('{"gender": "male", "hair": "hair_01", "top": "pants_01", "bottom": "pants_01", "shoes": "shoes_01"}'),
    ('{"gender": "male", "hair": "hair_01", "top": "shirt_01", "bottom": "pants_01"}'),
    ('{"gender": "male", "hair": "hair_01", "top": "shirt_01", "bottom": "pants_01", "shoes": "shoes_01", "hat": 7}')
  ) as looks(look) $$,
  $$ values ('invalid_look gender'), ('invalid_look hair'), ('invalid_look top'), ('invalid_look shoes'), ('invalid_look hat') $$,
  'looks with an unknown gender, an item of the wrong gender or slot, a missing required slot or a non-text id are refused');
select is((public.player_farm_load() -> 'appearance' ->> 'hair'), 'hair_f01', 'refused looks left the stored one');

select * from finish();
rollback;
