// The stores and services the overlays read, handed down from the game view.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { WorldServices } from '../world/scene/services';

export const ServicesContext = createContext<WorldServices | null>(null);

export function useServices(): WorldServices {
  const services = useContext(ServicesContext);
  if (!services) throw new Error('[ui] overlays need the game services');
  return services;
}
