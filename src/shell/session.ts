// Who runs the pages and where: the current user name, the device identifier and
// the cloud service's address. Inside the host they come from the host; in a plain
// browser from fixed local values.
import { hasHost, invoke } from './host';
import { KEYS } from './keys';

export const DEFAULT_CLOUD_URL = 'https://cloud.sarivet.app';
const BROWSER_USER = 'local';
const BROWSER_DEVICE_KEY = KEYS.machineId;

interface AppInfo {
  user: string;
  machineId: string;
  cloudUrl: string;
}

let info: AppInfo = { user: '', machineId: '', cloudUrl: DEFAULT_CLOUD_URL };
let currentUser = '';

/** The name per-user records are kept under; fixed once the application opens. */
export function CURRENT_USER(): string {
  return currentUser;
}

export function setCurrentUser(name: string): void {
  currentUser = name;
}

export function machineId(): string {
  return info.machineId;
}

export function cloudUrl(): string {
  return info.cloudUrl.replace(/\/+$/, '');
}

function browserDeviceId(): string {
  let id = '';
  try {
    id = localStorage.getItem(BROWSER_DEVICE_KEY) ?? '';
    if (!/^[0-9a-f]{32}$/.test(id)) {
      const bytes = crypto.getRandomValues(new Uint8Array(16));
      id = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
      localStorage.setItem(BROWSER_DEVICE_KEY, id);
    }
  } catch {
    /* storage refused: an identifier for this run only */
  }
  return id;
}

/** Reads user, device and service address once at start. */
export async function loadSession(): Promise<AppInfo> {
  if (hasHost()) {
    try {
      const answer = await invoke<AppInfo>('app_info');
      info = { ...info, ...answer };
      return info;
    } catch {
      /* falls through to the browser values */
    }
  }
  const query = new URLSearchParams(location.search);
  info = {
    user: BROWSER_USER,
    machineId: browserDeviceId(),
    cloudUrl: query.get('cloud') || DEFAULT_CLOUD_URL,
  };
  return info;
}
