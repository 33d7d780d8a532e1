// The designer's two switches, kept across restarts.
import { KEYS } from '../shell/keys';
import { load, save } from '../shell/store';

export interface DesignerSettings {
  smartGuides: boolean;
  snap: boolean;
}

export const SETTINGS: DesignerSettings = { smartGuides: true, snap: true };

export function loadSettings(): DesignerSettings {
  const stored = load<Partial<DesignerSettings>>(KEYS.settings, {});
  if (stored && typeof stored === 'object') {
    if (typeof stored.smartGuides === 'boolean') SETTINGS.smartGuides = stored.smartGuides;
    if (typeof stored.snap === 'boolean') SETTINGS.snap = stored.snap;
  }
  return SETTINGS;
}

export function saveSettings(): void {
  save(KEYS.settings, SETTINGS);
}
