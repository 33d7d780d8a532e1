// Addresses of the build: the seller's LINE contact and LINE's two consoles.
// The webhook address is derived from the cloud service's address.
import { cloudUrl } from '../../shell/session';

export const SELLER_CONTACT_URL = 'https://line.me/R/ti/p/@tavelon';
export const LINE_OA_MANAGER_URL = 'https://manager.line.biz/';
export const LINE_DEVELOPERS_URL = 'https://developers.line.biz/console/';

export function webhookUrl(): string {
  return cloudUrl() + '/line/webhook';
}
