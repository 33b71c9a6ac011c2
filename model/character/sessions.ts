// Small stores behind the character creator and the wardrobe window: the dialogs and the scene
// read their snapshots and call their operations.
import { Store } from '../../common/store.ts';
import type { Text } from '../../common/text.ts';
import type { CharacterLook, Gender } from '../gameState.ts';
import type { WardrobeItem, WardrobeSlot } from './catalogue.ts';
import {
  CREATION_TEXTS,
  changeGender,
  creationItems,
  equipFree,
  finishCreation,
  gridPage,
  limitNameInput,
  nameProblem,
  startLook,
  turn,
  type CreationServices,
  type NameModerator,
} from './creation.ts';
import type { Facing } from './facing.ts';
import {
  FIRST_WARDROBE_CATEGORY,
  chooseNone,
  closeWardrobe,
  tapWardrobeItem,
  wardrobeItems,
  pressShopButton,
  shopButton,
  shopItems,
  shopPreview,
  type OutfitServices,
  type ShopButton,
  type ShopCategoryId,
  type ShopServices,
  type ShopState,
  type WardrobeCategoryId,
} from './wardrobe.ts';

export interface CreationSnapshot {
  look: CharacterLook;
  /** True for a new player (no look given): the scene fades in. */
  isNew: boolean;
  tab: WardrobeSlot;
  page: number;
  pages: number;
  pageLabel: string;
  items: WardrobeItem[];
  facing: Facing;
  /** The hint under the name box: the rule, or the problem in red. */
  nameHint: Text;
  nameProblem: boolean;
  checking: boolean;
  created: boolean;
}

export class CreationSession extends Store<CreationSnapshot> {
  private look: CharacterLook;
  private readonly isNew: boolean;
  private tab: WardrobeSlot = 'hair';
  private page = 0;
  private facing: Facing;
  private problem: Text | null = null;
  private touchedName = false;
  private checking = false;
  private created = false;

  constructor(
    start: { character?: CharacterLook | null; direction?: Facing; slot?: WardrobeSlot } = {},
    private gridRows = 4,
    private readonly moderate?: NameModerator,
  ) {
    super();
    this.look = startLook(start.character);
    this.isNew = !start.character;
    this.facing = start.direction ?? 'down';
    if (start.slot) this.tab = start.slot;
  }

  protected buildSnapshot(): CreationSnapshot {
    const page = gridPage(creationItems(this.tab, this.look.gender), this.page, this.gridRows);
    return {
      look: { ...this.look },
      isNew: this.isNew,
      tab: this.tab,
      page: page.page,
      pages: page.pages,
      pageLabel: page.label,
      items: page.items,
      facing: this.facing,
      nameHint: this.problem ?? CREATION_TEXTS.nameHint,
      nameProblem: this.problem !== null,
      checking: this.checking,
      created: this.created,
    };
  }

  /** A compact screen shows three rows of the grid, a tall one four. */
  setGridRows(rows: number): void {
    if (rows === this.gridRows) return;
    this.gridRows = rows;
    this.changed();
  }

  selectTab(slot: WardrobeSlot): void {
    if (slot === this.tab) return;
    this.tab = slot;
    this.page = 0;
    this.changed();
  }

  setPage(page: number): void {
    this.page = page;
    this.changed();
  }

  equip(id: string): void {
    const next = equipFree(this.look, id);
    if (next === this.look) return;
    this.look = next;
    this.changed();
  }

  setGender(gender: Gender): void {
    if (gender === this.look.gender) return;
    this.look = changeGender(this.look, gender);
    this.page = 0;
    this.changed();
  }

  setName(value: string): void {
    this.look = { ...this.look, name: limitNameInput(value) };
    this.touchedName = true;
    this.problem = nameProblem(this.look.name, this.moderate);
    this.changed();
  }

  turnPreview(step: 1 | -1): void {
    this.facing = turn(this.facing, step);
    this.changed();
  }

  /**
   * The start button; answers the created look, or null with the problem shown under the name box.
   * A name claimed by someone else while it was being saved is reported through `onSaveMessage`.
   */
  async start(services: CreationServices, onSaveMessage?: (message: Text) => void): Promise<CharacterLook | null> {
    if (this.checking || this.created) return null;
    this.checking = true;
    this.changed();
    let result: Awaited<ReturnType<typeof finishCreation>>;
    try {
      result = await finishCreation(this.look, { ...services, moderate: services.moderate ?? this.moderate });
    } finally {
      this.checking = false;
    }
    if (result.ok) {
      this.created = true;
      this.look = result.look;
      void result.saved.then((message) => message && onSaveMessage?.(message));
    } else {
      this.touchedName = true;
      this.problem = result.problem;
    }
    this.changed();
    return result.ok ? result.look : null;
  }

  /** Whether the name box has been used (the hint turns red only then). */
  get nameTouched(): boolean {
    return this.touchedName;
  }
}

export interface WardrobeSnapshot {
  look: CharacterLook;
  category: WardrobeCategoryId;
  items: WardrobeItem[];
  facing: Facing;
  changed: boolean;
}

export class WardrobeSession extends Store<WardrobeSnapshot> {
  private look: CharacterLook;
  private category: WardrobeCategoryId = FIRST_WARDROBE_CATEGORY;
  private facing: Facing = 'down';

  constructor(
    private readonly before: CharacterLook,
    private readonly owned: readonly string[],
  ) {
    super();
    this.look = { ...before };
  }

  protected buildSnapshot(): WardrobeSnapshot {
    return {
      look: { ...this.look },
      category: this.category,
      items: wardrobeItems(this.category, this.look.gender, this.owned),
      facing: this.facing,
      changed: JSON.stringify(this.look) !== JSON.stringify(this.before),
    };
  }

  selectCategory(id: WardrobeCategoryId): void {
    if (id === this.category) return;
    this.category = id;
    this.changed();
  }

  tap(itemId: string): void {
    const next = tapWardrobeItem(this.look, this.category, itemId, this.owned);
    if (next === this.look) return;
    this.look = next;
    this.changed();
  }

  none(): void {
    const next = chooseNone(this.look, this.category);
    if (next === this.look) return;
    this.look = next;
    this.changed();
  }

  turnPreview(step: 1 | -1): void {
    this.facing = turn(this.facing, step);
    this.changed();
  }

  /** Closing: a changed look is stored, saved, sent to the town and announced. */
  close(services: OutfitServices): boolean {
    return closeWardrobe(this.before, this.look, services);
  }
}

export interface ShopSnapshot {
  category: ShopCategoryId;
  items: WardrobeItem[];
  selected: WardrobeItem | null;
  /** The look the preview wears: the current look with the selected item on. */
  preview: CharacterLook;
  button: ShopButton | null;
  owned: readonly string[];
  message: Text | null;
}

/** The clothing shop window, opened on a display's category; the player store's state is read through `state`. */
export class ShopSession extends Store<ShopSnapshot> {
  private selectedId: string | null = null;
  private message: Text | null = null;

  constructor(
    private category: ShopCategoryId,
    private readonly state: () => ShopState,
  ) {
    super();
  }

  protected buildSnapshot(): ShopSnapshot {
    const { look, owned, gold } = this.state();
    const items = shopItems(this.category, look.gender);
    const selected = items.find((i) => i.id === this.selectedId) ?? null;
    return {
      category: this.category,
      items,
      selected,
      preview: selected ? shopPreview(look, selected.id) : { ...look },
      button: selected ? shopButton(selected, look, owned, gold) : null,
      owned,
      message: this.message,
    };
  }

  selectCategory(id: ShopCategoryId): void {
    if (id === this.category) return;
    this.category = id;
    this.selectedId = null;
    this.message = null;
    this.changed();
  }

  pick(itemId: string): void {
    this.selectedId = itemId;
    this.message = null;
    this.changed();
  }

  /** The button; answers the message shown (also kept in the snapshot). */
  press(services: ShopServices): Text | null {
    if (!this.selectedId) return null;
    this.message = pressShopButton(this.selectedId, this.state(), services);
    this.changed();
    return this.message;
  }

  /** The player store changed (gold, owned clothes, the look): rebuild the snapshot. */
  refresh(): void {
    this.changed();
  }
}
