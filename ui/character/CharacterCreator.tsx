// The character creator's panels over the dressing-room backdrop: the character panel (gender cards and
// the name box), the wardrobe panel (tabs, a paged grid of free items), the figure on the rug with
// arrows to turn it, and the start button. It reads the creation session and calls its operations.
import { useRef } from 'preact/hooks';
import { getLanguage, t } from '../../common/text';
import { itemLabel } from '../../model/character/catalogue';
import { CREATION_TABS, CREATION_TEXTS, GRID_COLUMNS, NAME_MAX_INPUT, NAME_PROBLEM_COLOUR, genderCardLook, limitNameInput, nameProblem } from '../../model/character/creation';
import { GENDERS, GENDER_LABELS } from '../../model/character/look';
import type { CreationSession } from '../../model/character/sessions';
import { TabStrip } from '../dialog/TabStrip';
import { useStore } from '../useStore';
import { CharacterFigure } from './CharacterFigure';

/** What the panels read of the stage the creator scene lays out (screen pixels, the design space). */
export interface CreatorStage {
  scale: number;
  compact: boolean;
  gridRows: number;
  design: { width: number; height: number };
  figure: { x: number; y: number; scale: number };
}

export interface CharacterCreatorProps {
  session: CreationSession;
  stage: CreatorStage;
  /** The drawn figure's size (pixels of the art) for the stage. */
  figureSize: { width: number; height: number };
  onStart(): void;
  /** Name box focus (the scene waits with a resize rebuild while the name is being typed). */
  onEditing(editing: boolean): void;
  leaving: boolean;
}

const CREATOR_TABS = CREATION_TABS.map((tab) => ({ id: tab.slot, label: tab.label }));
const CARD_SIZE = { width: 96, height: 104 };

export function CharacterCreator({ session, stage, figureSize, onStart, onEditing, leaving }: CharacterCreatorProps) {
  const s = useStore(session);
  const language = getLanguage();
  const nameBox = useRef<HTMLInputElement>(null);
  const valid = nameProblem(s.look.name) === null;
  const showProblem = s.nameProblem && session.nameTouched && s.look.name.length > 0;
  const figure = stage.figure;
  const fw = figureSize.width * figure.scale;
  const fh = (figureSize.height + 1) * figure.scale;

  const start = () => {
    if (valid && !s.checking) onStart();
  };

  return (
    <div class={`creator ${leaving ? 'leaving' : ''} ${s.isNew ? 'arriving' : ''}`} data-testid="character-creator">
      <div
        class={`creator-ui ${stage.compact ? 'compact' : ''}`}
        style={{ width: `${stage.design.width}px`, height: `${stage.design.height}px`, transform: `scale(${stage.scale})` }}
      >
        <h1 class="creator-title">
          <span class="creator-leaf">❦</span>
          {t(CREATION_TEXTS.title)}
          <span class="creator-leaf flip">❦</span>
        </h1>

        <section class="creator-panel creator-character">
          <h2 class="creator-panel-title">{t(CREATION_TEXTS.characterPanel)}</h2>
          <div class="creator-paper">
            <div class="gender-cards">
              {GENDERS.map((gender) => (
                <button
                  key={gender}
                  class={`gender-card ${s.look.gender === gender ? 'on' : ''}`}
                  data-testid={`creator-gender-${gender}`}
                  aria-pressed={s.look.gender === gender}
                  onClick={() => session.setGender(gender)}
                >
                  <CharacterFigure look={{ ...genderCardLook(gender), name: '' }} width={CARD_SIZE.width} height={CARD_SIZE.height} />
                  <span class="gender-name">{GENDER_LABELS[gender][language]}</span>
                </button>
              ))}
            </div>
            <label class="name-label" for="creator-name">
              {t(CREATION_TEXTS.nameLabel)}
            </label>
            <input
              ref={nameBox}
              id="creator-name"
              class="name-box"
              data-testid="creator-name"
              type="text"
              autocomplete="off"
              spellcheck={false}
              maxLength={NAME_MAX_INPUT * 2}
              placeholder={t(CREATION_TEXTS.namePlaceholder)}
              defaultValue={s.look.name}
              onInput={(e) => {
                const box = e.currentTarget as HTMLInputElement;
                const kept = limitNameInput(box.value);
                if (kept !== box.value) box.value = kept;
                session.setName(kept);
              }}
              onFocus={() => onEditing(true)}
              onBlur={() => onEditing(false)}
              onKeyDown={(e) => {
                if (e.key === 'Enter') {
                  e.preventDefault();
                  start();
                }
              }}
            />
            <p class="name-hint" data-testid="creator-name-hint" style={showProblem ? { color: NAME_PROBLEM_COLOUR } : undefined}>
              {showProblem ? t(s.nameHint) : t(CREATION_TEXTS.nameHint)}
            </p>
          </div>
        </section>

        <section class="creator-panel creator-wardrobe">
          <h2 class="creator-panel-title">{t(CREATION_TEXTS.wardrobePanel)}</h2>
          <div class="creator-paper">
            <TabStrip class="creator-tabs" testId="creator-tab" tabs={CREATOR_TABS} selected={s.tab} onSelect={(slot) => session.selectTab(slot)} />
            <div class="creator-grid">
              {s.items.map((item) => {
                const worn = s.look[item.slot] === item.id;
                return (
                  <button
                    key={item.id}
                    class={`wear-card ${worn ? 'worn' : ''}`}
                    data-testid={`creator-item-${item.id}`}
                    aria-pressed={worn}
                    title={itemLabel(item, language)}
                    onClick={() => session.equip(item.id)}
                  >
                    <img class="wear-icon" src={item.icon} alt="" draggable={false} />
                    <span class="wear-label">{itemLabel(item, language)}</span>
                  </button>
                );
              })}
              {Array.from({ length: Math.max(0, GRID_COLUMNS * stage.gridRows - s.items.length) }, (_, i) => (
                <span key={`empty-${i}`} class="wear-card empty" aria-hidden="true" />
              ))}
            </div>
            <div class="creator-pager">
              <button class="pager-arrow" aria-label="‹" disabled={s.page <= 0} onClick={() => session.setPage(s.page - 1)}>
                ‹
              </button>
              <span data-testid="creator-page">{s.pageLabel}</span>
              <button class="pager-arrow" aria-label="›" disabled={s.page >= s.pages - 1} onClick={() => session.setPage(s.page + 1)}>
                ›
              </button>
            </div>
          </div>
        </section>
        <div class="creator-start">
          {!valid && <p class="creator-start-hint">{t(CREATION_TEXTS.startHint)}</p>}
          <button class="creator-start-button" data-testid="creator-start" disabled={!valid || s.checking || s.created} onClick={start}>
            {s.checking ? '…' : t(CREATION_TEXTS.start)}
          </button>
        </div>
      </div>

      <div class="creator-stage" style={{ left: `${figure.x - fw / 2}px`, top: `${figure.y - fh}px`, width: `${fw}px`, height: `${fh}px` }}>
        <div class="creator-shadow" style={{ width: `${fw * 0.8}px`, height: `${Math.max(6, figure.scale * 3)}px` }} />
        <CharacterFigure look={s.look} facing={s.facing} width={fw} height={fh} testId="creator-figure" />
        <button class="turn-arrow left" aria-label="⟲" data-testid="creator-turn-left" onClick={() => session.turnPreview(-1)}>
          ◀
        </button>
        <button class="turn-arrow right" aria-label="⟳" data-testid="creator-turn-right" onClick={() => session.turnPreview(1)}>
          ▶
        </button>
      </div>

    </div>
  );
}
