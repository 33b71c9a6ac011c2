// What the online integration tests use, bundled for node's test runner (see run.sh).
export { createBackendClient } from '../../online/backend/client';
export { FarmClient } from '../../online/backend/farmClient';
export { FarmSync } from '../../online/sync/FarmSync';
export { SyncStatusStore } from '../../online/sync/SyncStatusStore';
export { OperationJournal } from '../../model/farm/journal';
export { MemoryStorage } from '../../common/MemoryStorage';
export { AuthService } from '../../shell/auth/AuthService';
export { AccountService } from '../../shell/auth/AccountService';
export { createFarmProgram } from '../../model/farm/program';
export { onlineConnector } from '../../online/sync/connect';
export { FarmConnection } from '../../online/sync/FarmConnection';
export { SYNC_REJECTED_TEXT, SYNC_STUCK_TEXT } from '../../online/sync/messages';
export { WorldAuthority } from '../../online/backend/worldAuthority';
export { MarketStore } from '../../model/economy/MarketStore';
export { marketFarm } from '../../model/economy/farmMarket';
export { marketServer } from '../../online/market/marketServer';
export { systemScheduler } from '../../common/timers';
