// The station and storage windows, the skills window and the profession choice over the world; the level-up
// message and the low-energy warning as toasts.
import './stations.css';
import { useEffect } from 'preact/hooks';
import { LOW_ENERGY_WARNING } from '../../model/energy/energyCosts';
import { levelUpMessage } from '../../model/skills/skillData';
import { useServices } from '../context';
import { useStore } from '../useStore';
import { CookingDialog } from './CookingDialog';
import { CraftingDialog } from './CraftingDialog';
import { FurnitureBoxDialog } from './FurnitureBoxDialog';
import { PotionDialog } from './PotionDialog';
import { ProfessionChoice } from './ProfessionChoice';
import { SkillsDialog } from './SkillsDialog';
import { StorageDialog } from './StorageDialog';
import { MailDialog } from '../mail/MailDialog';

export function StationDialogs() {
  const { ui, skills, stamina, house, plots, sound, mail } = useServices();
  const state = useStore(ui);

  useEffect(() => {
    const stops = [
      skills?.onLevelUp(({ skill, level }) => {
        ui.showToast(levelUpMessage(skill, level));
        sound.play('level_up');
      }),
      stamina?.onWarning(() => ui.showToast(LOW_ENERGY_WARNING)),
    ];
    return () => stops.forEach((stop) => stop?.());
  }, [skills, stamina]);

  const station = state.station;
  return (
    <>
      {station?.kind === 'cooking' && <CookingDialog />}
      {station?.kind === 'crafting' && <CraftingDialog key={station.station} station={station.station} />}
      {house && station?.kind === 'fridge' && <StorageDialog house={house} chest={null} />}
      {house && station?.kind === 'chest' && <StorageDialog key={station.key} house={house} chest={station.key} />}
      {house && station?.kind === 'box' && <FurnitureBoxDialog house={house} />}
      {mail && station?.kind === 'mailbox' && <MailDialog mail={mail} />}
      {plots && state.potion?.plot && <PotionDialog plots={plots} potion={state.potion.id} plot={state.potion.plot} />}
      {skills && state.isSkillsOpen && <SkillsDialog skills={skills} />}
      {skills && <ProfessionChoice skills={skills} />}
    </>
  );
}
