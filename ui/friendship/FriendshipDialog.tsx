// The friendship window: the eleven residents down the side (portrait, name, hearts), and the chosen
// one's profile: who they are, hearts and points toward the next heart, today's talk and this week's
// gifts, and the gifts whose reactions the player has learnt.
import { format, text, t } from '../../common/text';
import { MAX_POINTS } from '../../model/residents/RelationshipStore';
import { PREFERENCE_LABELS, TIERS } from '../../model/residents/residents';
import { itemName } from '../../model/rules/itemNames';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';
import './friendship.css';

export const FRIENDSHIP_TEXTS = {
  title: text('ความสัมพันธ์', 'Friendships'),
  notMet: text('ยังไม่เคยพบกัน', 'Not met yet'),
  notMetHint: text('ลองไปทักทายในเมืองดูสิ', 'Go and say hello in town.'),
  points: text('{points}/{max} แต้ม', '{points}/{max} points'),
  talkToday: text('คุยวันนี้แล้ว', 'Talked today'),
  talkAvailable: text('ยังไม่ได้คุยวันนี้', 'Not talked to today'),
  giftsLeft: text('ให้ของขวัญได้อีก {n}/2 ชิ้นสัปดาห์นี้', '{n}/2 gifts left this week'),
  giftedToday: text('ให้ของขวัญวันนี้แล้ว', 'Gift given today'),
  learnt: text('ของขวัญที่รู้แล้ว', 'Gifts you know about'),
  noneLearnt: text('ยังไม่รู้ว่าชอบอะไร ลองให้ของขวัญดูสิ', 'No gifts given yet. Try giving one!'),
  home: text('บ้าน', 'Home'),
  stories: text('เรื่องราว', 'Stories'),
  storyHeard: text('ได้ฟังแล้ว', 'Heard'),
  storyReady: text('คุยกันเพื่อฟังเรื่องนี้', 'Talk to hear this story'),
  storyLocked: text('ยังไม่สนิทพอ', 'Not close enough yet'),
  unavailable: text('ยังดูความสัมพันธ์ไม่ได้ รอให้ฟาร์มโหลดก่อนนะ', 'Friendships are not ready yet; the farm is still loading.'),
};

const heartRow = (hearts: number) => '♥'.repeat(hearts) + '♡'.repeat(10 - hearts);

export function FriendshipDialog({ npc }: { npc: string }) {
  const { ui, friends, sound } = useServices();
  const close = () => ui.setNpcProfile(null);
  if (!friends) {
    return (
      <DialogFrame title={t(FRIENDSHIP_TEXTS.title)} onClose={close} testId="friendship-dialog">
        <p>{t(FRIENDSHIP_TEXTS.unavailable)}</p>
      </DialogFrame>
    );
  }
  return <FriendshipBody npc={npc} close={close} friends={friends} pick={(id) => (sound.play('click'), ui.setNpcProfile(id))} />;
}

function FriendshipBody({ npc, close, friends, pick }: { npc: string; close(): void; friends: NonNullable<ReturnType<typeof useServices>['friends']>; pick(id: string): void }) {
  const snapshot = useStore(friends);
  const view = snapshot.residents.find((r) => r.id === npc) ?? snapshot.residents[0]!;
  const d = view.definition;
  const tier = TIERS.find((row) => row.tier === view.tier)!;
  return (
    <DialogFrame title={t(FRIENDSHIP_TEXTS.title)} onClose={close} width={44} testId="friendship-dialog">
      <div class="friends-layout">
        <ul class="friends-list" role="listbox" aria-label={t(FRIENDSHIP_TEXTS.title)}>
          {snapshot.residents.map((r) => (
            <li key={r.id}>
              <button class={`friends-entry ${r.id === view.id ? 'selected' : ''} ${r.met ? '' : 'unmet'}`} role="option" aria-selected={r.id === view.id} data-testid={`friends-${r.id}`} onClick={() => pick(r.id)}>
                <img src={r.definition.portrait} alt="" />
                <span class="friends-name">{t(r.definition.name)}</span>
                <span class="friends-hearts" aria-label={`${r.hearts}/10`}>
                  {r.met ? `♥ ${r.hearts}` : '?'}
                </span>
              </button>
            </li>
          ))}
        </ul>
        <article class="friends-profile" data-testid="friends-profile">
          <header class="friends-head">
            <img class="friends-portrait" src={d.portrait} alt="" />
            <div>
              <h3>{t(d.name)}</h3>
              <p class="friends-job">{t(d.occupation)}</p>
              <p class="friends-home">
                {t(FRIENDSHIP_TEXTS.home)}: {t(d.home)}
              </p>
            </div>
          </header>
          <p class="friends-blurb">{t(d.blurb)}</p>
          {view.met ? (
            <>
              <div class="friends-heart-row" aria-label={`${view.hearts}/10`} data-testid="friends-hearts">
                {heartRow(view.hearts)}
              </div>
              <div class="friends-tier">
                <span>{t(tier.label)}</span>
                <span data-testid="friends-points">{format(t(FRIENDSHIP_TEXTS.points), { points: view.points, max: MAX_POINTS })}</span>
              </div>
              <div class="friends-bar" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(view.fraction * 100)}>
                <span style={{ width: `${view.fraction * 100}%` }} />
              </div>
              <ul class="friends-facts">
                <li>{t(view.talkAvailable ? FRIENDSHIP_TEXTS.talkAvailable : FRIENDSHIP_TEXTS.talkToday)}</li>
                <li>{view.giftedToday ? t(FRIENDSHIP_TEXTS.giftedToday) : format(t(FRIENDSHIP_TEXTS.giftsLeft), { n: view.giftsLeftThisWeek })}</li>
              </ul>
              <h4>{t(FRIENDSHIP_TEXTS.stories)}</h4>
              <ul class="friends-stories" data-testid="friends-stories">
                {view.heartEvents.map((e) => (
                  <li key={e.id} class={e.done ? 'done' : e.unlocked ? 'ready' : 'locked'} title={t(e.done ? FRIENDSHIP_TEXTS.storyHeard : e.unlocked ? FRIENDSHIP_TEXTS.storyReady : FRIENDSHIP_TEXTS.storyLocked)}>
                    {e.hearts}♥ {e.done ? '✓' : e.unlocked ? '!' : '·'}
                  </li>
                ))}
              </ul>
              <h4>{t(FRIENDSHIP_TEXTS.learnt)}</h4>
              {view.discovered.length === 0 ? (
                <p class="friends-none">{t(FRIENDSHIP_TEXTS.noneLearnt)}</p>
              ) : (
                <ul class="friends-gifts">
                  {view.discovered.map((g) => (
                    <li key={g.item} class={`pref-${g.preference}`}>
                      <span class="friends-gift-name">
                        <ItemIcon itemId={g.item} size={20} /> {t(itemName(g.item))}
                      </span>
                      <span>{t(PREFERENCE_LABELS[g.preference])}</span>
                    </li>
                  ))}
                </ul>
              )}
            </>
          ) : (
            <p class="friends-none">
              {t(FRIENDSHIP_TEXTS.notMet)} — {t(FRIENDSHIP_TEXTS.notMetHint)}
            </p>
          )}
        </article>
      </div>
    </DialogFrame>
  );
}
