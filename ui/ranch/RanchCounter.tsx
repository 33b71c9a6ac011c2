// Oliver's counter for the ranch: chicks and calves of either sex at the species' price, and the coop and
// the barn (the construction window; payment happens when the site is confirmed on the farm).
import { useState } from 'preact/hooks';
import { t, type Text } from '../../common/text';
import { BUILDINGS, SEX_WORD, SPECIES, type Sex, type Species } from '../../model/ranch/tables';
import { RANCH_TEXTS, RANCH_UI } from '../../model/ranch/texts';
import { useServices } from '../context';
import { AnimalPicture, BuildingPicture } from './pictures';

const OFFERS: ReadonlyArray<{ id: string; species: Species; sex: Sex }> = [
  { id: 'buy_chicken', species: 'chicken', sex: 'female' },
  { id: 'buy_rooster', species: 'chicken', sex: 'male' },
  { id: 'buy_cow', species: 'cow', sex: 'female' },
  { id: 'buy_bull', species: 'cow', sex: 'male' },
];

export function RanchCounter() {
  const { farm, ui, sound, ranch } = useServices();
  const [message, setMessage] = useState<Text | null>(null);
  const buy = (species: Species, sex: Sex) => {
    if (!farm) return;
    const result = farm.run('ranchBuy', { species, sex });
    const housing = SPECIES[species].housing;
    if (typeof result === 'object') {
      sound.play('item');
      setMessage(RANCH_TEXTS.bought(species, sex, housing));
    } else {
      sound.play('refuse');
      setMessage(result === 'gold' ? RANCH_TEXTS.notEnoughGold : RANCH_TEXTS.noHousing(housing));
    }
  };
  return (
    <>
      <div class="shop-grid ranch-offers" data-testid="ranch-offers">
        {OFFERS.map(({ id, species, sex }) => (
          <button key={id} class="shop-card" data-testid={`ranch-offer-${id}`} disabled={!ranch} onClick={() => buy(species, sex)}>
            <AnimalPicture species={species} sex={sex} adult={false} size={36} />
            <span class="shop-card-name">
              {t(RANCH_UI.buyTitle(SPECIES[species].baby, SEX_WORD[sex]))}
            </span>
            <span class="price">{SPECIES[species].price.toLocaleString()} G</span>
          </button>
        ))}
        {(['chicken_coop', 'barn'] as const).map((type) => (
          <button
            key={type}
            class="shop-card"
            data-testid={`ranch-offer-build_${type === 'barn' ? 'barn' : 'coop'}`}
            disabled={!ranch}
            onClick={() => {
              sound.play('click');
              ui.openRanchWindow({ kind: 'construction' });
            }}
          >
            <BuildingPicture art={BUILDINGS[type].levels[0].art} size={40} />
            <span class="shop-card-name">{t(BUILDINGS[type].name)}</span>
            <span class="price">{BUILDINGS[type].cost.gold.toLocaleString()} G</span>
          </button>
        ))}
      </div>
      {message && (
        <p class="shop-message" data-testid="ranch-message">
          {t(message)}
        </p>
      )}
    </>
  );
}
