// Quests the player has seen in the quest log this session; the quest button shows a red dot for any other.
export const seenQuests = new Set<string>();
