-- Display names are unique in any letter case; looks name real wardrobe items.
begin;
select plan(16);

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

-- Invisible and control characters would let one name pass for another: every kind is refused,
-- wherever it stands in the name.
create function pg_temp.try_name(name text) returns text language plpgsql as $$
begin
  perform public.player_set_name(name);
  return 'stored';
exception when others then
  return sqlerrm;
end $$;
select results_eq($$
  select c.label || ': ' || pg_temp.try_name(c.name) from (values
    ('zero-width space', 'Ma' || chr(x'200B'::int) || 'li'),
    ('zero-width joiner', 'Mali' || chr(x'200D'::int)),
    ('left-to-right mark', chr(x'200E'::int) || 'Mali'),
    ('right-to-left override', 'Ma' || chr(x'202E'::int) || 'il'),
    ('right-to-left isolate', 'Ma' || chr(x'2067'::int) || 'li'),
    ('word joiner', 'Ma' || chr(x'2060'::int) || 'li'),
    ('byte-order mark', chr(x'FEFF'::int) || 'Mali'),
    ('soft hyphen', 'Ma' || chr(x'00AD'::int) || 'li'),
    ('tag character', 'Mali' || chr(x'E0041'::int)),
    ('tab', 'Ma' || chr(9) || 'li'),
    ('line feed', 'Ma' || chr(10) || 'li'),
    ('C1 control', 'Ma' || chr(x'0085'::int) || 'li'),
    ('delete', 'Ma' || chr(127) || 'li')
  ) as c(label, name) $$,
  $$ values ('zero-width space: invalid_name'), ('zero-width joiner: invalid_name'), ('left-to-right mark: invalid_name'),
            ('right-to-left override: invalid_name'), ('right-to-left isolate: invalid_name'), ('word joiner: invalid_name'),
            ('byte-order mark: invalid_name'), ('soft hyphen: invalid_name'), ('tag character: invalid_name'),
            ('tab: invalid_name'), ('line feed: invalid_name'), ('C1 control: invalid_name'), ('delete: invalid_name') $$,
  'names holding a format or control character are refused with invalid_name');
select is(public.player_name_available('Ma' || chr(x'200B'::int) || 'li'), true,
  'the refused names were never stored');
select results_eq($$
  select pg_temp.try_name(n) from (values ('Ben ข้าว'), ('ผักกาด'), ('José-Ñu'), ('Ана'), ('ฟ้าใส🌾')) as v(n) $$,
  $$ values ('stored'), ('stored'), ('stored'), ('stored'), ('stored') $$,
  'names of visible letters, marks, spaces, punctuation and emoji are still accepted');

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

select tests.act_as('ana');
select is(public.player_farm_load() ->> 'displayName', 'Mali', 'a refused name never replaced the stored one');

select * from finish();
rollback;
