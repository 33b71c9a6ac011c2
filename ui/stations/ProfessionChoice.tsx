// The profession choice on the morning after a skill reached level 5 or 10: two cards, one is picked and
// confirmed. It cannot be closed; the world waits while it is up.
import { useEffect, useState } from 'preact/hooks';
import { text, t } from '../../common/text';
import type { SkillStore } from '../../model/skills/SkillStore';
import { CHOICE_DIALOG, choiceHeading } from '../../model/skills/skillData';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { useStore } from '../useStore';

export const CHOICE_TEXTS = {
  confirm: text('เลือกเส้นทางนี้', 'Choose this path'),
} as const;

export function ProfessionChoice({ skills }: { skills: SkillStore }) {
  const { ui, sound } = useServices();
  const s = useStore(skills);
  const [picked, setPicked] = useState<string | null>(null);
  const pending = s.pending;
  const choices = pending ? skills.currentChoices() : [];
  const open = pending !== null && choices.length > 0;

  useEffect(() => {
    ui.setChoosingProfession(open);
    if (!open) setPicked(null);
  }, [open]);
  useEffect(() => () => ui.setChoosingProfession(false), []);

  if (!open || !pending) return null;
  const choose = () => {
    if (picked && skills.choose(picked)) sound.play('level_up');
  };
  return (
    <DialogFrame title={t(CHOICE_DIALOG.title)} width={38} testId="profession-choice">
      <p class="choice-heading">{t(choiceHeading(pending.skill, pending.level))}</p>
      <p class="muted">{t(CHOICE_DIALOG.text)}</p>
      <div class="choice-cards">
        {choices.map((p) => (
          <button
            key={p.id}
            class={`choice-card ${picked === p.id ? 'on' : ''}`}
            data-testid={`choice-${p.id}`}
            aria-pressed={picked === p.id}
            onClick={() => {
              sound.play('click');
              setPicked(p.id);
            }}
          >
            <span class="choice-icon">{p.icon}</span>
            <b>{t(p.label)}</b>
            <span>{t(p.description)}</span>
          </button>
        ))}
      </div>
      <p class="muted choice-note">{t(CHOICE_DIALOG.note)}</p>
      <button class="wood-button primary station-go" data-testid="choice-confirm" disabled={!picked} onClick={choose}>
        {t(CHOICE_TEXTS.confirm)}
      </button>
    </DialogFrame>
  );
}
