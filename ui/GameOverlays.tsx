// Everything laid over the game canvas, bottom to top: the HUD, the hotbar, the touch controls, the speech box, the bag,
// the place banner, the account reminder, settings, and always on top the toast and the
// portrait-orientation notice.
import { BagDialog } from './bag/BagDialog';
import { FriendshipDialog } from './friendship/FriendshipDialog';
import { CharacterDialogs } from './character/CharacterDialogs';
import { Hotbar } from './hud/Hotbar';
import { TouchControls } from './hud/TouchControls';
import { SettingsDialog } from './settings/SettingsDialog';
import { SpeechBox } from './speech/SpeechBox';
import { StationDialogs } from './stations/StationDialogs';
import { Hud } from './hud/Hud';
import { PlaceBanner, Toast } from './feedback/Toast';
import { PortraitNotice } from './feedback/PortraitNotice';
import { useServices } from './context';
import { AccountReminder } from './account/AccountReminder';
import { useStore } from './useStore';
import { ShopDialog } from './shop/ShopDialog';
import { isShopKind } from '../model/economy/shops';
import { CoinMachineDialog } from './shop/CoinMachineDialog';
import { coinMachineOf } from '../model/economy/coinMachines';
import { GemShopDialog } from './shop/GemShopDialog';
import { TownMapDialog } from './townMap/TownMapDialog';
import { QuestLog } from './quests/QuestLog';
import { RanchWindows } from './ranch/RanchWindows';

export function GameOverlays() {
  const { ui, account } = useServices();
  const state = useStore(ui);
  return (
    <>
      {!state.isCreatingCharacter && (
        <>
          <Hud />
          <Hotbar />
          <TouchControls />
          <SpeechBox />
          {state.isInventoryOpen && <BagDialog />}
          {state.npcProfile && <FriendshipDialog npc={state.npcProfile} />}
          <CharacterDialogs />
          {state.isQuestLogOpen && <QuestLog />}
          <StationDialogs />
          <RanchWindows />
          {isShopKind(state.shop) && <ShopDialog key={state.shop} kind={state.shop} />}
          {coinMachineOf(state.shop) && <CoinMachineDialog key={state.shop} machine={coinMachineOf(state.shop)!} />}
          {state.isGemShopOpen && <GemShopDialog />}
          {state.isTownMapOpen && <TownMapDialog />}
          <PlaceBanner />
          {account && <AccountReminder account={account} />}
          {state.isSettingsOpen && <SettingsDialog />}
        </>
      )}
      <Toast />
      <PortraitNotice />
    </>
  );
}
