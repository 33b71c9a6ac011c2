// The ranch's pictures in the windows: a building's art and an animal's standing frame from its sheet.
import { SPECIES, type Sex, type Species } from '../../model/ranch/tables';

const ANIMALS = '/assets/entities/animals/';
const RANCH = '/assets/entities/ranch/';

export function BuildingPicture({ art, size }: { art: string; size: number }) {
  return <img class="ranch-picture" src={`${RANCH}${art}.png`} alt="" height={size} draggable={false} />;
}

/** The first frame of the facing-down row, scaled up without smoothing. */
export function AnimalPicture({ species, sex, adult, size }: { species: Species; sex: Sex; adult: boolean; size: number }) {
  const sheets = SPECIES[species].sheets;
  const sheet = !adult ? sheets.baby : sex === 'male' ? sheets.male : sheets.female;
  const scale = size / Math.max(sheet.w, sheet.h);
  return (
    <span
      class="ranch-animal-picture"
      aria-hidden="true"
      style={{
        width: `${sheet.w * scale}px`,
        height: `${sheet.h * scale}px`,
        backgroundImage: `url(${ANIMALS}${sheet.key}.png)`,
        backgroundSize: `${sheet.w * 7 * scale}px ${sheet.h * 4 * scale}px`,
      }}
    />
  );
}
