-- `lastProcessedDay` is a farm day index, and day 1 is index 0: a farm made with 1 skipped the growth of
-- its first night (the first sleep moved the clock to index 1, which counted as already processed).
alter table internal.farms alter column last_processed_day set default 0;
update internal.farms set last_processed_day = 0 where revision = 0 and last_processed_day = 1;
