// The story in play: the quest store wired to the farm. It hands over Lily's welcome (the starter kit and the
// opening quest), the residents' story talks, the quests letters start, and the rewards of finished quests —
// through the farm's commands on the device, and online through the server (`quest_claim`), which pays each
// quest once; a claim whose answer is lost is asked again with the same request id.
import { randomUuid } from '../../common/uuid';
import { text, type Text } from '../../common/text';
import type { Unsubscribe } from '../../common/store';
import type { FarmManager } from '../farm/FarmManager';
import { defaultItemData, itemById } from '../items/catalogue';
import { KNOWN_TITLES } from '../mail/letters';
import { unlockTitle } from '../mail/claim';
import { nameOf } from '../residents/talk';
import { QUESTS, type QuestDef, type QuestReward } from './definitions';
import type { QuestToast } from './questToasts';
import { QuestStore, type QuestEvent } from './QuestStore';
import { ANIMAL_TEXTS, BAG_FULL_LINE, RANCH_TALKS, STORY_TALKS, TALK_STARTS, type StoryTalk } from './talks';

const TALKS: readonly StoryTalk[] = [...STORY_TALKS, ...RANCH_TALKS];

/**
 * The ranch's side of Oliver's animal gifts. `receive` hands over one young animal of the species: `given`;
 * `choose` when the player keeps that species already and has not said yes (`accept`); `no_room`; `not_due`
 * while the farm has no finished pen for it; `already` when this gift was handed over before.
 */
export interface AnimalGiftPort {
  receive(species: 'chicken' | 'cow', accept: boolean): 'given' | 'choose' | 'no_room' | 'not_due' | 'already';
}

/** Letters that start a quest when read. */
export const LETTER_QUESTS: Readonly<Record<string, string>> = {
  tutorial_day3_lily_town_invite: 'welcome_valley',
  tutorial_first_harvest_lily: 'first_harvest',
  tutorial_crafting_may_invite: 'first_craft',
  tutorial_mine_keeper_invite: 'mine_call',
  tutorial_day8_may_cooking_invite: 'tutorial_day8_cooking',
  oliver_ranch_invite: 'ranch_new_friends',
};

/** Quests started by another's completion (`next`). */
const CHAINED = new Set([...QUESTS.values()].flatMap((quest) => (quest.next ? [quest.next] : [])));

const BOARD_QUESTS = [...QUESTS.values()].filter((quest) => quest.board).map((quest) => quest.id);

export const STORY_TEXTS = {
  questStarted: (title: Text): Text => text(`ภารกิจใหม่: ${title.th}`, `New quest: ${title.en}`),
  objectiveDone: (label: Text): Text => text(`✔ ${label.th}`, `✔ ${label.en}`),
  questDone: (title: Text, parts: Text): Text => text(`ภารกิจสำเร็จ: ${title.th}…${parts.th}`, `Quest complete: ${title.en}…${parts.en}`),
  titleUnlocked: (label: Text): Text => text(`ได้รับฉายาใหม่: ${label.th}`, `New title unlocked: ${label.en}`),
  rewardPaid: (parts: string): Text => text(`รางวัลเควส ${parts}`, `Quest reward: ${parts}`),
  alreadyPaid: text('บัญชีนี้รับรางวัลทองของเควสนี้ไปแล้ว', 'This account already received the gold reward for this quest.'),
  notEarned: text('เซิร์ฟเวอร์ยังตรวจสอบความคืบหน้าของเควสนี้ไม่ครบ จึงยังไม่จ่ายรางวัลทอง', 'The server has not verified all progress for this quest, so the gold reward was not paid.'),
  claimFailed: text('ไม่สามารถรับรางวัลได้ชั่วคราว กรุณาตรวจสอบการเชื่อมต่อแล้วลองใหม่อีกครั้ง', 'The reward could not be received right now. Check your connection and try again.'),
  rewardWaits: text('กระเป๋าเต็ม รางวัลภารกิจจะรอจนกว่าจะมีที่ว่าง', 'Your bag is full; the quest reward waits until there is room.'),
  requestAccepted: (title: Text): Text => text(`รับคำขอ: ${title.th}`, `Request accepted: ${title.en}`),
  farmLoading: text('ฟาร์มกำลังโหลดอยู่…', 'Farm is loading…'),
  welcomeFull: text('กระเป๋าเต็ม เว้นที่ว่างก่อนรับของขวัญจากลิลี่นะ', "Your bag is full. Free some room before taking Lily's gift."),
};

/** The server's side of quest rewards while it keeps the economy. */
export interface QuestClaimPort {
  /** The server keeps the economy of the loaded farm. */
  readonly active: boolean;
  claim(quest: string, grant: string): Promise<Record<string, unknown>>;
  /** Each load answer's paid quests and open grants. */
  onLoad(listener: (paid: readonly string[], openGrants: readonly unknown[]) => void): Unsubscribe;
}

export interface StoryOptions {
  claims?: QuestClaimPort | null;
  say(message: Text): void;
  /** Quest toasts (started, objective done, completed), shown in turn; without it they go to `say`. */
  announce?(toast: QuestToast): void;
  log?: Pick<Console, 'warn'>;
  uuid?: () => string;
  /** Friendship points a finished quest gives its resident. */
  award?(npc: string, points: number): void;
  /** Oliver's chick and calf; without a ranch his gift steps wait. */
  animals?: AnimalGiftPort | null;
}

export type TalkOutcome = {
  lines: Text[];
  refused?: 'full' | 'no_room' | 'not_due';
  /** The player answers before the step finishes (story requests: `animal:accept`, `animal:decline`). */
  choices?: Array<{ label: Text; op: string }>;
} | null;

type Finished = 'done' | 'full' | 'choose' | 'no_room' | 'not_due';
const ANIMAL_REFUSALS: Partial<Record<Finished, Text>> = { no_room: ANIMAL_TEXTS.noRoom, not_due: ANIMAL_TEXTS.notReady };

const rewardGold = (reward: QuestReward | undefined): number => reward?.gold ?? 0;
const rewardItems = (reward: QuestReward | undefined) => reward?.items ?? [];
const pays = (reward: QuestReward | undefined): boolean => rewardGold(reward) > 0 || rewardItems(reward).length > 0;

/** "+500G · lotus token ×30" */
export function rewardParts(gold: number, items: ReadonlyArray<{ itemId: string; quantity: number }>): string {
  const parts = gold > 0 ? [`+${gold}G`] : [];
  for (const item of items) parts.push(`${itemById(item.itemId)?.name ?? item.itemId} ×${item.quantity}`);
  return parts.join(' · ');
}

export class Story {
  private readonly stops: Unsubscribe[] = [];
  /** Quests the server has paid (from the load answer and the claims answered since). */
  private readonly paid = new Set<string>();
  /** Request ids of claims not yet answered: asked again with the same id. */
  private readonly pendingClaims = new Map<string, string>();
  private readonly asking = new Set<string>();
  /** Grants already taken into the farm this session. */
  private readonly taken = new Set<string>();

  constructor(
    readonly quests: QuestStore,
    private readonly farm: FarmManager,
    private readonly options: StoryOptions,
  ) {
    this.stops.push(quests.onEvent((event) => this.onQuestEvent(event)));
    const claims = options.claims;
    if (claims) this.stops.push(claims.onLoad((paid, grants) => this.afterLoad(paid, grants)));
    // a reward that waits for room is paid as soon as the bag changes and it fits (also after a load)
    this.stops.push(farm.player.subscribe(() => this.payOwedSoon()));
  }

  private owedQueued = false;

  private payOwedSoon(): void {
    if (this.owedQueued || this.quests.owedRewards().length === 0 || this.claimsActive()) return;
    this.owedQueued = true;
    queueMicrotask(() => {
      this.owedQueued = false;
      if (this.farm.isLoaded) for (const quest of this.quests.owedRewards()) this.pay(quest, true);
    });
  }

  dispose(): void {
    for (const stop of this.stops.splice(0)) stop();
  }

  // ---- Lily's welcome ----

  /** The farm is loaded, its story known, and Lily has not welcomed the player yet. */
  welcomePending(): boolean {
    return this.farm.isLoaded && this.farm.state.storyKnown && !this.quests.has('lily_intro');
  }

  /** Hands over the starter kit (unless it was received before) and starts the opening quest. */
  acceptWelcome(): 'given' | 'full' | 'already' | 'connecting' {
    if (!this.farm.isLoaded) return 'connecting';
    if (this.quests.has('lily_intro')) return 'already';
    const kitBefore = this.quests.has('starter_kit') || this.farm.player.getState().receivedFarmKit;
    if (!kitBefore && !this.farm.receiveStarterKit()) {
      this.options.say(STORY_TEXTS.welcomeFull);
      return 'full';
    }
    this.quests.setFlag('starter_kit');
    this.quests.setFlag('lily_intro');
    this.quests.startFirstQuest();
    return 'given';
  }

  // ---- Lessons ----

  /** The fishing lesson runs while the fishing day waits for the first cast or the first catch. */
  learningToFish(): boolean {
    return this.quests.isCurrent('fishing_day', 'cast') || this.quests.isCurrent('fishing_day', 'catch');
  }

  // ---- Letters ----

  /** Starts a quest (a story letter read, a board request accepted); false when it is already known. */
  startQuest(quest: string): boolean {
    return this.quests.start(quest);
  }

  /** A letter was read: the quest it names (a story letter's own, else the one a team letter carries) starts, then "read:<letter id>" is recorded. */
  readLetter(letterId: string, questOnRead: string | null = null): void {
    const quest = LETTER_QUESTS[letterId] ?? questOnRead;
    if (quest) this.quests.start(quest); // an id the story does not have starts nothing
    this.quests.record(`read:${letterId}`);
  }

  // ---- The quest board ----

  /** Board requests on offer now: their requirement reached, within their days, not yet taken (or still running). */
  boardOffers(): Array<{ id: string; title: Text; requester: Text; description: Text; gold: number; state: 'available' | 'in_progress' }> {
    const day = this.quests.getSnapshot().day;
    const offers = [];
    for (const id of BOARD_QUESTS) {
      const def = this.quests.definition(id)!;
      const board = def.board!;
      const status = this.quests.statusOf(id);
      if (status === 'done' && !board.repeatable) continue;
      if (status !== 'active') {
        if (!this.quests.hasReached(board.requires.quest, board.requires.objective)) continue;
        if ((board.availableFromDay !== undefined && day < board.availableFromDay) || (board.expiresOnDay !== undefined && day > board.expiresOnDay)) continue;
      }
      offers.push({ id, title: def.title, requester: board.requesterName, description: board.description, gold: rewardGold(def.reward), state: status === 'active' ? ('in_progress' as const) : ('available' as const) });
    }
    return offers;
  }

  /** Takes a board request: the quest starts and "board:accept:<id>" is recorded. */
  acceptBoard(quest: string): boolean {
    if (!this.farm.isLoaded) {
      this.options.say(STORY_TEXTS.farmLoading);
      return false;
    }
    const offer = this.boardOffers().find((o) => o.id === quest && o.state === 'available');
    if (!offer || !this.quests.start(quest)) return false;
    this.quests.record(`board:accept:${quest}`);
    this.options.say(STORY_TEXTS.requestAccepted(offer.title));
    return true;
  }

  // ---- Talks ----

  /** The story talk this resident has now, if any (also the quest that talking to them starts). */
  talkDue(npc: string): StoryTalk | null {
    return TALKS.find((talk) => talk.npc === npc && this.quests.isCurrent(talk.quest, talk.objective)) ?? this.startingTalk(npc);
  }

  /** The tutorial is behind the player: its last lesson is done, or an old farm was adopted (it never began). */
  pastTutorial(): boolean {
    return this.quests.isDone('tutorial_day8_cooking') || (this.quests.has('lily_intro') && this.quests.statusOf('new_farm') === undefined);
  }

  /** Talking to this resident starts their quest (once the tutorial is behind), whose first step is this talk. */
  private startingTalk(npc: string): StoryTalk | null {
    const quest = TALK_STARTS[npc];
    if (!quest || this.quests.statusOf(quest) !== undefined || !this.pastTutorial()) return null;
    const first = this.quests.definition(quest)?.objectives[0];
    return TALKS.find((talk) => talk.npc === npc && talk.quest === quest && talk.objective === first?.id) ?? null;
  }

  /** Finishes every talk this resident has now, in order; null when none is due. */
  talk(npc: string): TalkOutcome {
    const starts = TALK_STARTS[npc];
    if (starts && this.startingTalk(npc)) this.quests.start(starts);
    const lines: Text[] = [];
    for (let talk = this.talkDue(npc); talk; talk = this.talkDue(npc)) {
      const finished = this.finish(talk, false);
      if (finished === 'full') return { lines: [...lines, BAG_FULL_LINE], refused: 'full' };
      if (finished === 'choose') return { lines: [...lines, ANIMAL_TEXTS.choose(talk.animal!.species)], choices: [{ label: ANIMAL_TEXTS.accept, op: 'animal:accept' }, { label: ANIMAL_TEXTS.decline, op: 'animal:decline' }] };
      if (finished !== 'done') return { lines: [...lines, ANIMAL_REFUSALS[finished]!], refused: finished };
      lines.push(...talk.lines);
    }
    return lines.length > 0 ? { lines } : null;
  }

  /** The answer to Oliver's "one more?": yes hands the animal over, no finishes the step without it. */
  answerAnimal(accept: boolean): TalkOutcome {
    const talk = this.talkDue('oliver');
    if (!talk?.animal) return null;
    if (!accept) {
      this.quests.setFlag(talk.animal.flag);
      this.quests.record(talk.record);
      return { lines: [ANIMAL_TEXTS.declined] };
    }
    const finished = this.finish(talk, true);
    if (finished === 'done') return { lines: [...talk.lines] };
    return finished === 'choose' || finished === 'full' ? null : { lines: [ANIMAL_REFUSALS[finished]!], refused: finished };
  }

  private finish(talk: StoryTalk, accept: boolean): Finished {
    const game = this.farm.player;
    if (talk.gift && !this.quests.has(talk.gift.flag)) {
      const owned = game.getState().inventory.some((slot) => slot?.itemId === talk.gift!.itemId);
      if (!owned) {
        const answer = this.farm.run('storyGift', { ...talk.gift, data: defaultItemData(talk.gift.itemId) });
        if (answer === 'full') return 'full';
      }
      this.quests.setFlag(talk.gift.flag);
    }
    if (talk.animal && !this.quests.has(talk.animal.flag)) {
      const answer = this.options.animals?.receive(talk.animal.species, accept) ?? 'not_due';
      if (answer !== 'given' && answer !== 'already') return answer;
      this.quests.setFlag(talk.animal.flag);
    }
    if (talk.topUp) {
      const held = game.getState().inventory.reduce((sum, slot) => sum + (slot?.itemId === talk.topUp!.itemId ? slot.quantity : 0), 0);
      const missing = talk.topUp.quantity - held;
      if (missing > 0 && this.farm.run('storyGift', { flag: talk.topUp.flag, itemId: talk.topUp.itemId, quantity: missing }) === 'full') return 'full';
    }
    for (const flag of typeof talk.flag === 'string' ? [talk.flag] : (talk.flag ?? [])) this.quests.setFlag(flag);
    this.quests.record(talk.record);
    return 'done';
  }

  // ---- Quest events and rewards ----

  private announce(quest: string, kind: QuestToast['kind'], message: Text): void {
    if (this.options.announce) this.options.announce({ quest, kind, message });
    else this.options.say(message);
  }

  private onQuestEvent(event: QuestEvent): void {
    const def = this.quests.definition(event.quest);
    if (!def) return;
    if (event.type === 'started') {
      if (event.quest === 'qm_loykrathong_002') this.quests.setFlag('krathong_recipe');
      if (event.quest === 'qm_christmas_002') this.quests.setFlag('christmas_ornament_recipe');
      // a chained quest is named by its predecessor's completion toast
      if (!def.background && !def.board && event.quest !== 'new_farm' && !CHAINED.has(event.quest)) this.announce(event.quest, 'started', STORY_TEXTS.questStarted(def.title));
    } else if (event.type === 'objective') {
      const objective = def.objectives.find((o) => o.id === event.objective);
      if (objective && !def.background) this.announce(event.quest, 'objective', STORY_TEXTS.objectiveDone(objective.label));
    } else {
      if (event.quest === 'qm_main_ship_005') this.quests.setFlag('riven_voyage_ready');
      const friendship = def.reward?.friendship;
      if (friendship) this.options.award?.(friendship.npc, friendship.points);
      if (!def.background) this.announce(event.quest, 'completed', STORY_TEXTS.questDone(def.title, this.completionParts(def)));
      if (pays(def.reward)) this.pay(event.quest, false);
      const title = def.reward?.title;
      if (title && unlockTitle(this.farm.sections, title)) this.announce(event.quest, 'completed', STORY_TEXTS.titleUnlocked(KNOWN_TITLES[title] ?? text(title, title)));
    }
  }

  /** " · +500G · ♥ Oliver +50 · New quest: A Growing Farm", in both languages. */
  private completionParts(def: QuestDef): Text {
    const th: string[] = [];
    const en: string[] = [];
    // online the server's answer names the gold when it pays
    const paid = this.claimsActive() ? '' : rewardParts(rewardGold(def.reward), rewardItems(def.reward));
    if (paid) {
      th.push(paid);
      en.push(paid);
    }
    const friendship = def.reward?.friendship;
    if (friendship) {
      const name = def.giver?.npc === friendship.npc ? def.giver.name : nameOf(friendship.npc);
      th.push(`♥ ${name.th} +${friendship.points}`);
      en.push(`♥ ${name.en} +${friendship.points}`);
    }
    // a quest that runs quietly is not announced
    const next = def.next ? this.quests.definition(def.next) : undefined;
    if (next && !next.background) {
      th.push(`ภารกิจใหม่: ${next.title.th}`);
      en.push(`New quest: ${next.title.en}`);
    }
    const join = (parts: string[]) => parts.map((p) => ` · ${p}`).join('');
    return text(join(th), join(en));
  }

  private claimsActive(): boolean {
    return this.options.claims?.active === true && this.farm.state.authority;
  }

  /** Pays a finished quest: the device pays it itself; a server keeping the economy is asked to. */
  private pay(quest: string, quiet: boolean): void {
    if (this.claimsActive()) {
      void this.claim(quest, quiet);
      return;
    }
    const reward = this.quests.definition(quest)?.reward;
    if (!this.farm.isLoaded) return void this.quests.setOwed(quest, true);
    const answer = this.farm.run('questReward', { quest, gold: rewardGold(reward), items: rewardItems(reward) });
    if (answer === 'full') {
      this.quests.setOwed(quest, true);
      if (!quiet) this.options.say(STORY_TEXTS.rewardWaits);
    } else {
      this.quests.setOwed(quest, false);
      if (quiet) this.options.say(STORY_TEXTS.rewardPaid(rewardParts(rewardGold(reward), rewardItems(reward))));
    }
  }

  /** Pays what is still owed (device rewards that did not fit, server claims whose answer was lost). */
  retryOwed(): void {
    if (this.farm.isLoaded) for (const quest of this.quests.owedRewards()) this.pay(quest, true);
    if (this.claimsActive()) for (const quest of [...this.pendingClaims.keys()]) void this.claim(quest, true);
  }

  private async claim(quest: string, quiet: boolean): Promise<void> {
    const claims = this.options.claims!;
    if (this.paid.has(quest)) {
      if (!quiet) this.options.say(STORY_TEXTS.alreadyPaid);
      return;
    }
    if (this.asking.has(quest)) return;
    const grant = this.pendingClaims.get(quest) ?? (this.options.uuid ?? randomUuid)();
    this.pendingClaims.set(quest, grant);
    this.asking.add(quest);
    let answer: Record<string, unknown>;
    try {
      // the server reads the quest's state from the saved farm
      await this.farm.flush();
      answer = await claims.claim(quest, grant);
    } catch (error) {
      this.options.log?.warn(`[story] the reward of ${quest} was not answered; it is asked again with the same request`, error);
      if (!quiet) this.options.say(STORY_TEXTS.claimFailed);
      return;
    } finally {
      this.asking.delete(quest);
    }
    this.pendingClaims.delete(quest);
    if (answer.result === 'granted') {
      this.paid.add(quest);
      const gold = typeof answer.gold === 'number' ? answer.gold : 0;
      const items = readItems(answer.items);
      this.takeGrant(quest, String(answer.grant ?? grant), gold, items);
    } else if (answer.result === 'claimed') {
      this.paid.add(quest);
      if (!quiet) this.options.say(STORY_TEXTS.alreadyPaid);
    } else if (!quiet) this.options.say(STORY_TEXTS.notEarned);
  }

  private takeGrant(quest: string, grant: string, gold: number, items: Array<{ itemId: string; quantity: number }>): void {
    if (this.taken.has(grant)) return;
    if (this.farm.run('questReward', { quest, gold, items, grant }) === 'full') {
      this.options.say(STORY_TEXTS.rewardWaits);
      return; // the grant stays open on the server and comes back with the next load
    }
    this.taken.add(grant);
    this.options.say(STORY_TEXTS.rewardPaid(rewardParts(gold, items)));
  }

  /** After a load under the server's economy: open quest grants are taken, unpaid finished quests claimed quietly. */
  private afterLoad(paid: readonly string[], openGrants: readonly unknown[]): void {
    this.paid.clear();
    for (const quest of paid) this.paid.add(quest);
    if (!this.farm.isLoaded) return;
    for (const raw of openGrants) {
      if (typeof raw !== 'object' || raw === null) continue;
      const grant = raw as Record<string, unknown>;
      if (grant.kind !== 'quest' || typeof grant.grant !== 'string' || typeof grant.node !== 'string' || !grant.node.startsWith('quest:')) continue;
      this.pendingClaims.delete(grant.node.slice('quest:'.length));
      this.takeGrant(grant.node.slice('quest:'.length), grant.grant, typeof grant.gold === 'number' ? grant.gold : 0, readItems(grant.items));
    }
    if (!this.claimsActive()) return;
    for (const quest of this.quests.getSnapshot().completed) if (pays(this.quests.definition(quest)?.reward) && !this.paid.has(quest)) void this.claim(quest, true);
  }
}

function readItems(raw: unknown): Array<{ itemId: string; quantity: number }> {
  if (typeof raw !== 'object' || raw === null) return [];
  return Object.entries(raw as Record<string, unknown>)
    .filter((entry): entry is [string, number] => typeof entry[1] === 'number' && Number.isInteger(entry[1]) && entry[1] > 0)
    .map(([itemId, quantity]) => ({ itemId, quantity }));
}
