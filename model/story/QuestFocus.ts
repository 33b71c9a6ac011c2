// The quest the player chose to follow in the quest log: the tracker shows it and the guide arrow leads to
// its open step. Kept for the session; a quest no longer active is simply passed over by the readers.
import { Store } from '../../common/store';

export class QuestFocus extends Store<string | null> {
  private focused: string | null = null;

  /** Follows a quest; choosing the followed one again goes back to the newest quest. */
  choose(quest: string): void {
    this.focused = this.focused === quest ? null : quest;
    this.changed();
  }

  protected buildSnapshot(): string | null {
    return this.focused;
  }
}
