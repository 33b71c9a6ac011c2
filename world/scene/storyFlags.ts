// The story flags the world sets (places seen, the first wild cherry). The story keeps them with the farm
// once it is plugged in; until then they live for the session, so a banner shows once per run.

export interface StoryFlags {
  has(flag: string): boolean;
  set(flag: string): void;
}

const session = new Set<string>();

export const sessionFlags: StoryFlags = {
  has: (flag) => session.has(flag),
  set: (flag) => void session.add(flag),
};
