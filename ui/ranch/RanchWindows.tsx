// The ranch's windows over the world: the construction window (Oliver's types with their costs), a
// building's card (level, count, feed all, its animals), one animal's card (feed, pet, collect) and the
// placement bar while a building's site is chosen on the farm.
import './ranch.css';
import { useState } from 'preact/hooks';
import { t, type Text } from '../../common/text';
import { countInBag } from '../../model/inventory/bag';
import type { RanchWindow } from '../../model/interface/UiStore';
import type { Animal, RanchStore } from '../../model/ranch/RanchStore';
import { BUILDINGS, FEED_ITEM, HAPPINESS, SEX_SYMBOL, SEX_WORD, SPECIES, type BuildingType } from '../../model/ranch/tables';
import { RANCH_TEXTS, RANCH_UI } from '../../model/ranch/texts';
import { itemName } from '../../model/rules/itemNames';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';
import { AnimalPicture, BuildingPicture } from './pictures';

export function RanchWindows() {
  const { ui, ranch } = useServices();
  const state = useStore(ui);
  if (!ranch) return null;
  return (
    <>
      {state.ranchWindow && <RanchWindowView window={state.ranchWindow} ranch={ranch} />}
      {state.ranchPlacement && <PlacementBar />}
    </>
  );
}

function RanchWindowView({ window, ranch }: { window: RanchWindow; ranch: RanchStore }) {
  useStore(ranch);
  if (window.kind === 'construction') return <ConstructionWindow />;
  if (window.kind === 'building') return <BuildingWindow ranch={ranch} id={window.id} />;
  return <AnimalWindow ranch={ranch} id={window.id} />;
}

function ConstructionWindow() {
  const { ui, game, sound } = useServices();
  const player = useStore(game);
  const have = (id: string) => countInBag(player.inventory, id);
  return (
    <DialogFrame title={t(RANCH_UI.construction)} onClose={() => ui.openRanchWindow(null)} width={40} testId="ranch-construction">
      <div class="ranch-types">
        {(['chicken_coop', 'barn'] as BuildingType[]).map((type) => {
          const row = BUILDINGS[type];
          const rows = [
            { label: RANCH_UI.gold, item: null, need: row.cost.gold, have: player.gold },
            { label: itemName('wood'), item: 'wood', need: row.cost.wood, have: have('wood') },
            { label: itemName('stone'), item: 'stone', need: row.cost.stone, have: have('stone') },
          ];
          const affordable = rows.every((r) => r.have >= r.need);
          return (
            <article key={type} class="ranch-type" data-testid={`ranch-type-${type}`}>
              <BuildingPicture art={row.levels[0].art} size={88} />
              <div class="ranch-type-body">
                <h3>{t(row.name)}</h3>
                <p>{t(RANCH_UI.readyIn(row.days))} · {t(RANCH_UI.uses(row.w, row.h))}</p>
                <p>{t(RANCH_UI.holds(row.levels[0].capacity, row.levels[2].capacity))}</p>
                <ul class="ranch-costs">
                  {rows.map((r) => (
                    <li key={r.label.en} class={r.have >= r.need ? 'ok' : 'short'}>
                      {r.item ? <ItemIcon itemId={r.item} size={18} /> : <span class="coin">●</span>} {t(r.label)} {r.have.toLocaleString()}/{r.need.toLocaleString()}
                    </li>
                  ))}
                </ul>
                <button
                  class="wood-button primary"
                  data-testid={`ranch-build-${type}`}
                  disabled={!affordable}
                  title={affordable ? undefined : t(RANCH_UI.cannotAfford)}
                  onClick={() => {
                    sound.play('click');
                    ui.setRanchPlacement({ type, valid: false, reason: null });
                    ui.showToast(RANCH_UI.placeHint(row.name));
                  }}
                >
                  {t(affordable ? RANCH_UI.buildButton : RANCH_UI.cannotAfford)}
                </button>
              </div>
            </article>
          );
        })}
      </div>
    </DialogFrame>
  );
}

function BuildingWindow({ ranch, id }: { ranch: RanchStore; id: string }) {
  const { ui, farm, sound } = useServices();
  const [message, setMessage] = useState<Text | null>(null);
  const building = ranch.building(id);
  if (!building) return null;
  const row = BUILDINGS[building.type];
  const species = row.houses;
  const today = ranch.today();
  const animals = ranch.animalsIn(id);
  const feedAll = () => {
    if (!farm) return;
    const result = farm.run('ranchFeedAll', { building: id });
    if (typeof result === 'object') {
      sound.play('item');
      setMessage(result.short ? RANCH_TEXTS.troughShort(result.fed, result.needed) : RANCH_UI.fedMany(result.fed));
    } else {
      sound.play('refuse');
      setMessage(result === 'no_feed' ? RANCH_TEXTS.troughNoHay() : RANCH_TEXTS.troughAllEaten);
    }
  };
  return (
    <DialogFrame title={t(row.name)} onClose={() => ui.openRanchWindow(null)} width={34} testId="ranch-building">
      {building.state === 'building' ? (
        <p class="ranch-line">{t(RANCH_UI.underConstruction(Math.max(1, building.completeDay - today)))}</p>
      ) : (
        species && (
          <>
            <p class="ranch-line">{t(RANCH_UI.level(building.level, SPECIES[species].adult, ranch.countIn(id), ranch.capacityOf(building)))}</p>
            <button class="wood-button" data-testid="ranch-feed-all" disabled={animals.every((a) => a.fedDay === today)} onClick={feedAll}>
              {t(RANCH_UI.feedAll)}
            </button>
            {message && <p class="shop-message">{t(message)}</p>}
            {animals.length === 0 ? (
              <p class="ranch-line">{t(RANCH_UI.noAnimals)}</p>
            ) : (
              <ul class="ranch-animals">
                {animals.map((a) => (
                  <li key={a.id}>
                    <button class="ranch-animal-row" data-testid={`ranch-animal-${a.id}`} onClick={() => ui.openRanchWindow({ kind: 'animal', id: a.id })}>
                      <AnimalPicture species={a.species} sex={a.sex} adult={ranch.isAdult(a)} size={28} />
                      <span>
                        {a.name} {SEX_SYMBOL[a.sex]}
                      </span>
                      <Hearts happiness={a.happiness} />
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </>
        )
      )}
    </DialogFrame>
  );
}

function Hearts({ happiness }: { happiness: number }) {
  const full = Math.round((happiness / HAPPINESS.max) * 5);
  return (
    <span class="ranch-hearts" aria-label={`${happiness}/100`} data-testid="ranch-hearts">
      {'♥'.repeat(full)}
      <span class="empty">{'♥'.repeat(5 - full)}</span>
    </span>
  );
}

function AnimalWindow({ ranch, id }: { ranch: RanchStore; id: string }) {
  const { ui, farm, game, sound } = useServices();
  const player = useStore(game);
  const [message, setMessage] = useState<Text | null>(null);
  const animal = ranch.animal(id);
  if (!animal) return null;
  const kind = SPECIES[animal.species];
  const today = ranch.today();
  const adult = ranch.isAdult(animal);
  const product = itemName(kind.product);
  const hay = countInBag(player.inventory, FEED_ITEM);
  const stage = adult ? (animal.sex === 'male' ? kind.male : kind.female) : kind.baby;
  const act = (run: () => unknown, done: (a: Animal) => Text, refused: (word: string) => Text) => {
    const result = run();
    if (typeof result === 'string' && !['fed', 'petted'].includes(result)) {
      sound.play('refuse');
      setMessage(refused(result));
    } else {
      sound.play('item');
      setMessage(done(animal));
    }
  };
  const refusal = (word: string): Text =>
    word === 'no_feed' ? RANCH_TEXTS.noFeed() : word === 'already' ? RANCH_TEXTS.alreadyFed : word === 'bag_full' ? RANCH_TEXTS.bagFull : word === 'nothing' ? RANCH_TEXTS.nothingReady : word === 'online' ? RANCH_TEXTS.collectOnline : RANCH_TEXTS.missing;
  const productLine = animal.sex === 'female' && animal.productReady ? RANCH_UI.productReady(product) : adult ? RANCH_UI.productTomorrow(product) : RANCH_UI.productGrown(product);
  return (
    <DialogFrame title={`${animal.name} ${SEX_SYMBOL[animal.sex]}`} onClose={() => ui.openRanchWindow(null)} width={28} testId="ranch-animal">
      <div class="ranch-card">
        <AnimalPicture species={animal.species} sex={animal.sex} adult={adult} size={72} />
        <div>
          <p class="ranch-line">
            {t(stage)} · {t(SEX_WORD[animal.sex])}
            {!adult && t(RANCH_UI.growsIn(ranch.daysToGrow(animal)))}
          </p>
          <Hearts happiness={animal.happiness} />
          <p class="ranch-line">{t(animal.fedDay === today ? RANCH_UI.fedToday : RANCH_UI.notFed)}</p>
          <p class="ranch-line">{t(animal.pettedDay === today ? RANCH_UI.pettedToday : RANCH_UI.notPetted)}</p>
          <p class="ranch-line" data-testid="ranch-product-line">
            <ItemIcon itemId={kind.product} size={18} /> {t(productLine)}
          </p>
        </div>
      </div>
      <div class="ranch-actions">
        <button class="wood-button" data-testid="ranch-feed" disabled={!farm || animal.fedDay === today} onClick={() => act(() => farm!.run('ranchFeed', { animal: id }), (a) => RANCH_TEXTS.fed(a.name), refusal)}>
          <ItemIcon itemId={FEED_ITEM} size={18} /> {t(RANCH_UI.feed(hay))}
        </button>
        <button class="wood-button" data-testid="ranch-pet" disabled={!farm || animal.pettedDay === today} onClick={() => act(() => farm!.run('ranchPet', { animal: id }), (a) => RANCH_TEXTS.petted(a.name), () => RANCH_TEXTS.alreadyPetted)}>
          ♥ {t(RANCH_UI.pet)}
        </button>
        {animal.productReady && (
          <button class="wood-button primary" data-testid="ranch-collect" disabled={!farm} onClick={() => act(() => farm!.run('ranchCollect', { animal: id }), () => RANCH_TEXTS.received(kind.product), refusal)}>
            <ItemIcon itemId={kind.product} size={18} /> {t(RANCH_UI.collect(product))}
          </button>
        )}
      </div>
      {message && (
        <p class="shop-message" data-testid="ranch-animal-message">
          {t(message)}
        </p>
      )}
    </DialogFrame>
  );
}

function PlacementBar() {
  const { ui, sound } = useServices();
  const placement = useStore(ui).ranchPlacement!;
  const row = BUILDINGS[placement.type as BuildingType];
  if (!row) return null;
  return (
    <div class={`ranch-placement ${placement.valid ? 'valid' : 'invalid'}`} data-testid="ranch-placement">
      <strong>{t(RANCH_UI.placing(row.name))}</strong>
      <span class="ranch-verdict" data-testid="ranch-verdict">
        {t(placement.reason ?? (placement.valid ? RANCH_UI.siteOk : RANCH_UI.chooseSpot))}
      </span>
      <span class="ranch-placement-buttons">
        <button class="wood-button" data-testid="ranch-cancel" onClick={() => (sound.play('click'), ui.requestRanchPlacement('cancel'))}>
          {t(RANCH_UI.cancel)} <kbd>Esc</kbd>
        </button>
        <button class="wood-button primary" data-testid="ranch-confirm" disabled={!placement.valid} onClick={() => ui.requestRanchPlacement('confirm')}>
          {t(RANCH_UI.confirm)} <kbd>Enter</kbd>
        </button>
      </span>
    </div>
  );
}
