// The mailbox as the game uses it: the morning delivery the farm calls, reading (which can start a quest),
// claiming (on this device through the farm's command, a team letter through the server) and discarding.
// The story plugs in through `connectStory`: what it knows for the deliveries, and `onLetterRead`, told of
// every letter read for the first time with the quest it names.
import type { ReadableStore } from '../../common/store';
import type { Text } from '../../common/text';
import type { GameCalendar } from '../clock/GameCalendar';
import type { FarmManager } from '../farm/FarmManager';
import { FARM_MESSAGES } from '../farm/messages';
import { isStaffLetter } from './claim';
import { MAIL_TEXTS, type DeliveryContext, type LetterView, type MailSnapshot, type MailStore, type ReceivedDate } from './MailStore';
import type { StaffClaim, StaffClaims, StaffLetter } from './staffLetters';
import type { RequestBoard } from '../requests/RequestBoard';
import type { RequestStore } from '../requests/RequestStore';
import { deliverStaffLetters } from './staffLetters';

export type ClaimAnswer = StaffClaim;

/** What the story tells the mailbox, and what it is told back. */
export interface StoryLink {
  questDone(id: string): boolean;
  hasFlag(flag: string): boolean;
  /** The tutorial is over (or an adopted old farm skipped it). */
  pastTutorial(): boolean;
  /** A letter was read for the first time; `questId` is the quest it starts, if any. */
  onLetterRead?(letterId: string, questId: string | null): void;
  /** The story event "read:<letter id>". */
  report?(event: string): void;
}

/** The team's letters on the server; null where there is no server. */
export interface StaffServer {
  inbox(): Promise<StaffLetter[]>;
  claims: StaffClaims;
}

/** Reads as the mail store does (the world's flag and the window subscribe to it). */
export class MailService implements ReadableStore<MailSnapshot> {
  private story: StoryLink;
  private staff: StaffServer | null = null;
  private requests: { board: RequestBoard; store: RequestStore } | null = null;

  constructor(
    readonly store: MailStore,
    private readonly farm: Pick<FarmManager, 'run' | 'isLoaded'>,
    private readonly calendar: Pick<GameCalendar, 'getSnapshot'>,
    private readonly say: (message: Text) => void,
    story?: StoryLink,
  ) {
    this.story = story ?? { questDone: () => false, hasFlag: () => false, pastTutorial: () => false };
    this.getSnapshot = store.getSnapshot;
    this.subscribe = store.subscribe;
  }

  readonly getSnapshot: () => MailSnapshot;
  readonly subscribe: (listener: () => void) => () => void;

  /** Plugs the story in (the quest store, once it exists); answers the remover. */
  connectStory(story: StoryLink): () => void {
    const before = this.story;
    this.story = story;
    return () => {
      if (this.story === story) this.story = before;
    };
  }

  /** The team's letters through the server, or none (offline). */
  connectStaff(staff: StaffServer | null): void {
    this.staff = staff;
  }

  /** The residents' requests: posted after the morning's letters, delivered from the mail window. */
  connectRequests(board: RequestBoard, store: RequestStore): void {
    this.requests = { board, store };
  }

  private today(): ReceivedDate {
    const { day, farmSeason, seasonDay, year } = this.calendar.getSnapshot();
    return { day, season: farmSeason, seasonDay, year };
  }

  private context(): DeliveryContext {
    const story = this.story;
    return { ...this.today(), questDone: (id) => story.questDone(id), hasFlag: (flag) => story.hasFlag(flag), pastTutorial: () => story.pastTutorial() };
  }

  /** The morning delivery (each new day and after loading): how many letters arrived. */
  deliverMorning(): number {
    const context = this.context();
    const letters = this.store.deliverDue(context) + this.store.deliverImmediate(context);
    return letters + (this.requests?.board.post(letters > 0, this.today()) ?? 0);
  }

  /** The residents' requests, once connected (the mail window shows them beside their letters). */
  get requestStore(): RequestStore | null {
    return this.requests?.store ?? null;
  }

  /** Requests come once the first harvest is done (or on an adopted old farm, past the tutorial). */
  requestsUnlocked(): boolean {
    return this.story.questDone('first_harvest') || this.story.pastTutorial();
  }

  /** Delivers a request's items from the bag; the command tells the player the outcome. */
  deliverRequest(id: string): string {
    if (!this.farm.isLoaded) {
      this.say(MAIL_TEXTS.farmLoading);
      return 'loading';
    }
    const answer = this.farm.run('submitRequest', { id, today: this.today().day });
    return typeof answer === 'string' ? answer : answer.result;
  }

  /** After a quest completion: letters that may come at once arrive, with the mailbox notice. */
  deliverAfterQuest(): number {
    const arrived = this.store.deliverImmediate(this.context());
    if (arrived > 0) this.say(FARM_MESSAGES.mailArrived);
    return arrived;
  }

  /** Asks the server for the team's letters; those not yet recorded arrive dated today. */
  async fetchStaffLetters(): Promise<number> {
    if (!this.staff) return 0;
    let letters: StaffLetter[];
    try {
      letters = await this.staff.inbox();
    } catch (error) {
      console.warn('[mail] could not ask for the staff letters', error);
      return 0;
    }
    const arrived = deliverStaffLetters(this.store, letters, this.today());
    if (arrived > 0) this.say(MAIL_TEXTS.staffArrived);
    return arrived;
  }

  /** Reads a letter: marks it read, and the first time starts its quest and tells the story. */
  open(id: string): LetterView | 'loading' | 'missing' {
    if (!this.farm.isLoaded) return 'loading';
    const letter = this.store.get(id);
    if (!letter) return 'missing';
    if (this.store.markRead(id)) {
      this.story.report?.(`read:${id}`);
      this.story.onLetterRead?.(id, letter.questOnRead);
    }
    return this.store.get(id)!;
  }

  /** Claims a letter's attachments; the player is told the outcome. */
  async claim(id: string): Promise<ClaimAnswer> {
    let answer: ClaimAnswer;
    if (isStaffLetter(id)) answer = this.staff ? await this.staff.claims.claim(id) : 'unavailable';
    else if (!this.farm.isLoaded) {
      this.say(MAIL_TEXTS.claimFailed);
      return 'nothing';
    } else answer = this.farm.run('claimLetter', { id });
    const message = CLAIM_MESSAGES[answer];
    if (message) this.say(message);
    return answer;
  }

  discard(id: string): boolean {
    const requests = this.requests?.store;
    return this.store.discard(id, (letter) => requests?.isActive(letter) ?? false);
  }
}

const CLAIM_MESSAGES: Partial<Record<ClaimAnswer, Text>> = {
  claimed: MAIL_TEXTS.claimed,
  full: MAIL_TEXTS.bagFull,
  gone: MAIL_TEXTS.staffGone,
  unavailable: MAIL_TEXTS.staffUnavailable,
};
