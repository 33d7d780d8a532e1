// The destination mode in force: the user's stored choice whenever one is stored,
// else the mode the cloud service reported, else the own channel.
import { storedLineMode, type LineMode } from './autoStore';
import { relay } from './relay/relayState';

export function lineMode(): LineMode {
  return storedLineMode() ?? relay.serviceMode ?? 'byo';
}

export const isRelayMode = (mode: LineMode): boolean => mode !== 'local';
