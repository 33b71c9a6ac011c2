// The quest log: every active quest with its giver, visible objectives and reward, then the completed ones.
import { t } from '../../common/text';
import { itemById } from '../../model/items/catalogue';
import { trackedQuest } from '../../model/story/guidance';
import type { QuestStore, QuestView } from '../../model/story/QuestStore';
import { DialogFrame } from '../dialog/DialogFrame';
import { useServices } from '../context';
import { useStore } from '../useStore';
import { seenQuests } from './seen';
import { QUEST_TEXTS } from './texts';

function rewardLine(quest: QuestView): string | null {
  const parts: string[] = [];
  if (quest.reward?.gold) parts.push(`${quest.reward.gold.toLocaleString()} G`);
  for (const item of quest.reward?.items ?? []) parts.push(`${itemById(item.itemId)?.name ?? item.itemId} ×${item.quantity}`);
  return parts.length ? parts.join(' · ') : null;
}

export function QuestLog() {
  const { quests, ui } = useServices();
  if (!quests) return null;
  return <Log quests={quests} close={() => ui.setQuestLogOpen(false)} />;
}

const noFocus = { getSnapshot: () => null, subscribe: () => () => {}, choose: () => {} };

function Log({ quests, close }: { quests: QuestStore; close: () => void }) {
  const snapshot = useStore(quests);
  const { game, questFocus } = useServices();
  const focus = questFocus ?? noFocus;
  const tracked = trackedQuest(snapshot, useStore(focus))?.id ?? null;
  const arrowOn = useStore(game).settings.showQuestArrow;
  for (const quest of snapshot.active) seenQuests.add(quest.id);
  return (
    <DialogFrame title={t(QUEST_TEXTS.log)} onClose={close} width={30} testId="quest-log">
      {snapshot.active.length === 0 && <p class="quest-empty">{t(QUEST_TEXTS.none)}</p>}
      {snapshot.active.map((quest) => {
        const reward = rewardLine(quest);
        return (
          <article key={quest.id} class="quest-card" data-testid={`quest-${quest.id}`}>
            <div class="quest-card-head">
              <h3>{t(quest.title)}</h3>
              {!quest.background && (
                <button
                  class={`quest-track${quest.id === tracked ? ' on' : ''}`}
                  data-testid={`quest-track-${quest.id}`}
                  aria-pressed={quest.id === tracked}
                  onClick={() => focus.choose(quest.id)}
                >
                  {t(quest.id === tracked ? QUEST_TEXTS.tracking : QUEST_TEXTS.track)}
                </button>
              )}
            </div>
            {quest.giver && <p class="quest-giver">{`${t(QUEST_TEXTS.from)} ${t(quest.giver.name)}`}</p>}
            <ul class="quest-objectives">
              {quest.objectives.map((o) => (
                <li key={o.id} class={o.done ? 'done' : ''}>
                  <span class="quest-check">{o.done ? '✔' : '○'}</span>
                  <span class="quest-label">{t(o.label)}</span>
                  {o.target > 1 && <b class="quest-count">{`${o.progress}/${o.target}`}</b>}
                </li>
              ))}
            </ul>
            {reward && <p class="quest-reward">{`${t(QUEST_TEXTS.reward)}: ${reward}`}</p>}
          </article>
        );
      })}
      {!arrowOn && snapshot.active.length > 0 && <p class="quest-empty">{t(QUEST_TEXTS.arrowOff)}</p>}
      {snapshot.completed.length > 0 && (
        <section class="quest-completed">
          <h3>{t(QUEST_TEXTS.done)}</h3>
          <ul>
            {snapshot.completed.map((id) => {
              const def = quests.definition(id);
              return def ? <li key={id}>✔ {t(def.title)}</li> : null;
            })}
          </ul>
        </section>
      )}
    </DialogFrame>
  );
}
