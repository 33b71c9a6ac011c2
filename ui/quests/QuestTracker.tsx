// The quest tracker under the purse: the newest quest that is not running quietly, its visible objectives with
// their progress and the open step's hint; it folds away (kept on the device). A press opens the quest log.
import { useState } from 'preact/hooks';
import { t } from '../../common/text';
import { trackedQuest } from '../../model/story/guidance';
import type { QuestStore } from '../../model/story/QuestStore';
import { useServices } from '../context';
import { useStore } from '../useStore';
import { HIDDEN_KEY, QUEST_TEXTS } from './texts';

function readHidden(): boolean {
  try {
    return localStorage.getItem(HIDDEN_KEY) === '1';
  } catch {
    return false; // storage switched off: the tracker shows
  }
}

function writeHidden(hidden: boolean): void {
  try {
    localStorage.setItem(HIDDEN_KEY, hidden ? '1' : '0');
  } catch {
    // storage switched off: the choice lasts for this session
  }
}

const NO_FOCUS = { getSnapshot: () => null, subscribe: () => () => {} };

export function QuestTracker() {
  const { quests } = useServices();
  return quests ? <Tracker quests={quests} /> : null;
}

function Tracker({ quests }: { quests: QuestStore }) {
  const { ui, questFocus } = useServices();
  const snapshot = useStore(quests);
  const focused = useStore(questFocus ?? NO_FOCUS);
  const [hidden, setHidden] = useState(readHidden);
  const quest = trackedQuest(snapshot, focused);
  if (!quest) return null;
  const toggle = () => {
    writeHidden(!hidden);
    setHidden(!hidden);
  };
  const open = quest.objectives.find((o) => !o.done && !o.optional);
  return (
    <div class="board quest-tracker" data-testid="quest-tracker" data-quest={quest.id}>
      <div class="quest-tracker-head">
        <button class="quest-tracker-title" data-testid="quest-tracker-title" onClick={() => ui.setQuestLogOpen(true)}>
          <span class="quest-mark">!</span>
          {t(quest.title)}
        </button>
        <button class="quest-tracker-fold" aria-label={t(hidden ? QUEST_TEXTS.show : QUEST_TEXTS.hide)} data-testid="quest-tracker-fold" onClick={toggle}>
          {hidden ? '▸' : '▾'}
        </button>
      </div>
      {!hidden && (
        <ul class="quest-objectives">
          {quest.objectives.map((o) => (
            <li key={o.id} class={o.done ? 'done' : ''} data-testid={`quest-objective-${o.id}`}>
              <span class="quest-check">{o.done ? '✔' : '○'}</span>
              <span class="quest-label">
                {t(o.label)}
                {o.optional && <small> ({t(QUEST_TEXTS.optional)})</small>}
              </span>
              {o.target > 1 && <b class="quest-count">{`${o.progress}/${o.target}`}</b>}
            </li>
          ))}
          {open?.hint && <li class="quest-hint" data-testid="quest-hint">{t(open.hint)}</li>}
        </ul>
      )}
    </div>
  );
}
