// The four ways a character faces on screen; the world draws it, the creator turns it, the store keeps it.
export type Facing = 'down' | 'up' | 'left' | 'right';
