// The requests a speech choice hands to the rest of the game (a shop to open, a resident's gift, a story
// step, a mine floor): each part follows the kind it answers and hears every new request once.
import type { Unsubscribe } from '../../common/store';
import type { SpeechAction, UiStore } from './UiStore';

export type RequestOf<K extends SpeechAction['type']> = Extract<SpeechAction, { type: K }>;

/**
 * Calls `answer` with each new request of the kind `type`; a request already there when following starts
 * is not answered again (a map opened after a choice must not repeat it). Answers the remover.
 */
export function followRequests<K extends SpeechAction['type']>(ui: Pick<UiStore, 'getSnapshot' | 'subscribe'>, type: K, answer: (request: RequestOf<K>) => void): Unsubscribe {
  let seen = ui.getSnapshot().lastRequest;
  return ui.subscribe(() => {
    const next = ui.getSnapshot().lastRequest;
    if (next === seen) return;
    seen = next;
    if (next?.type === type) answer(next as RequestOf<K>);
  });
}
