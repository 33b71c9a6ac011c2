// The skills window (K): each skill's level, its bar and experience, and the professions chosen; a note
// when a profession choice waits.
import { text, t } from '../../common/text';
import { PROFESSIONS_BY_ID, SKILL_IDS, SKILLS, SKILLS_DIALOG, progressLine } from '../../model/skills/skillData';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { useStore } from '../useStore';
import type { SkillStore } from '../../model/skills/SkillStore';

export const SKILLS_TEXTS = {
  level: text('เลเวล', 'Level'),
  professions: text('สายอาชีพ', 'Professions'),
  noProfession: text('ยังไม่ได้เลือกสายอาชีพ · เลือกได้ที่เลเวล 5 และ 10', 'No profession yet · chosen at levels 5 and 10'),
  waiting: text('มีสายอาชีพรอให้เลือกอยู่', 'A profession choice is waiting.'),
} as const;

export function SkillsDialog({ skills }: { skills: SkillStore }) {
  const { ui } = useServices();
  const s = useStore(skills);
  return (
    <DialogFrame title={t(SKILLS_DIALOG.title)} onClose={() => ui.setSkillsOpen(false)} width={36} testId="skills-dialog">
      {s.pending && <p class="skills-waiting">{t(SKILLS_TEXTS.waiting)}</p>}
      <ul class="skills-list">
        {SKILL_IDS.map((id) => {
          const info = SKILLS[id];
          const progress = s.skills[id];
          const chosen = s.professions.map((p) => PROFESSIONS_BY_ID.get(p)).filter((p) => p?.skill === id);
          return (
            <li key={id} class="skill-card" data-testid={`skill-${id}`}>
              <span class="skill-icon">{info.icon}</span>
              <div class="skill-main">
                <div class="skill-head">
                  <b>{t(info.label)}</b>
                  <span class="skill-level" data-testid={`skill-${id}-level`}>
                    {t(SKILLS_TEXTS.level)} {progress.level}
                  </span>
                </div>
                <div class="skill-track">
                  <div class="skill-fill" style={{ width: `${Math.round(progress.ratio * 100)}%` }} />
                </div>
                <small class="muted">{t(progressLine(progress))}</small>
                <p class="skill-blurb">{t(info.blurb)}</p>
                {id !== 'combat' && (
                  <div class="skill-professions">
                    {chosen.length > 0 ? (
                      chosen.map((p) => (
                        <span key={p!.id} class="pill profession-pill" title={t(p!.description)} data-testid={`profession-${p!.id}`}>
                          {p!.icon} {t(p!.label)}
                        </span>
                      ))
                    ) : (
                      <small class="muted">{t(SKILLS_TEXTS.noProfession)}</small>
                    )}
                  </div>
                )}
              </div>
            </li>
          );
        })}
      </ul>
    </DialogFrame>
  );
}
