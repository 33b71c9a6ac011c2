// The farm manager speaks through a message line given when it is made; the program's farm is made at
// import time without one. Until the farm program accepts a line later, this adapter points that line
// at the interface's toast.
import type { Text } from '../../common/text';
import type { FarmManager } from '../../model/farm/FarmManager';

export function connectFarmMessages(farm: FarmManager, show: (message: Text) => void): () => void {
  const services = (farm as unknown as { services?: { message?: (message: Text) => void } }).services;
  if (!services) return () => {};
  const before = services.message;
  services.message = show;
  return () => {
    services.message = before;
  };
}
