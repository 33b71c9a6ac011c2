-- Display names refuse invisible characters as well as control characters: zero-width spaces and
-- joiners, direction overrides and isolates, the byte-order mark, tags (every format character) let
-- one name pass for another player's. The game's own check (common/displayName.ts) uses this list.
create or replace function internal.valid_display_name(name text) returns boolean
language sql immutable
set search_path = ''
as $$
  select name is not null and name = btrim(name) and char_length(name) between 2 and 16
    and name !~ '[\u0001-\u001F\u007F-\u009F\u00AD\u0600-\u0605\u061C\u06DD\u070F\u0890\u0891\u08E2\u180E\u200B-\u200F\u202A-\u202E\u2060-\u206F\uFEFF\uFFF9-\uFFFB\U000110BD\U000110CD\U00013430-\U0001343F\U0001BCA0-\U0001BCA3\U0001D173-\U0001D17A\U000E0001\U000E0020-\U000E007F]'
$$;
