-- Every journal kind gets a rule the replay checks against the server's tables and the stored farm; a kind
-- whose system the server cannot check yet is refused with `refusal` as the reason word. The rules
-- (applied by internal.replay_journal, 0026):
--   harvest  one plot of the crop that is still planted (saved or planted in this write) and ready, its
--            yield, at most one seed back and one bonus seed; the document loses that plot
--   plant    exactly one seed of the crop per plot (`n` plots); the document gains that plot
--   craft    exactly its recipe `n` times          cook   its dish's ingredients, one or two plates each
--   buy      only the item bought, at its price    spend  gold and items out, nothing in
--   reward   listed once per game, or a receipt    grant  a server grant, taken once, at most its items
--   request  a receipt, taken once                 keep   a missing hoe / can / resident card, once a write
--   move     between bag and house: the house never gives what it does not hold
--   drop / pickup   items picked up were dropped before   night   one more farm day processed
--   tend / profession   no change of gold or items        unknown  a change no action claimed: losses only
-- Refused: `gain` (the device would decide what it finds: the server grants those), `collect` and `born`
-- (the ranch is not checked by the server yet), `debug`; `reset` only alone.

alter table internal.journal_kinds drop constraint journal_kinds_rule_check;
alter table internal.journal_kinds add column refusal text;

insert into internal.journal_kinds (kind, gold_in, gold_out, items_in, items_out, rule) values
  ('night', false, false, false, false, 'night');

update internal.journal_kinds set rule = case kind
    when 'harvest' then 'harvest'
    when 'plant' then 'plant'
    when 'tend' then 'event'
    when 'profession' then 'event'
    when 'craft' then 'craft'
    when 'cook' then 'cook'
    when 'spend' then 'spend'
    when 'build' then 'spend'
    when 'upgrade' then 'spend'
    when 'animal' then 'spend'
    when 'feed' then 'spend'
    when 'breed' then 'spend'
    when 'gain' then 'refuse'
    when 'collect' then 'refuse'
    when 'born' then 'refuse'
    else rule end,
  refusal = case kind
    when 'gain' then 'needs_grant'
    when 'collect' then 'no_rule'
    when 'born' then 'no_rule'
    when 'debug' then 'debug_change' end;

alter table internal.journal_kinds alter column rule set not null;
alter table internal.journal_kinds add constraint journal_kinds_rule_check check (rule in ('harvest', 'plant', 'event', 'craft',
  'cook', 'paid', 'spend', 'reward', 'grant', 'once', 'keep', 'move', 'drop', 'pickup', 'night', 'unknown', 'refuse', 'reset'));
alter table internal.journal_kinds add constraint journal_kinds_refusal_check check ((rule = 'refuse') = (refusal is not null));
