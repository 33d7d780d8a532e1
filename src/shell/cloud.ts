// The maker's cloud service. Every route but /version is a JSON POST that carries
// `username` and `machine_id`. Unreachable services and answers that are not JSON
// come back as the error value { ok: false, error: 'bad_response' }; nothing throws.
import { CURRENT_USER, cloudUrl, machineId } from './session';

export interface CloudAnswer {
  ok: boolean;
  error?: string;
  [field: string]: unknown;
}

export interface VersionAnswer {
  version?: string;
  url?: string;
  notes?: string;
}

export const BAD_RESPONSE: CloudAnswer = Object.freeze({ ok: false, error: 'bad_response' });

/**
 * A POST that tells an unreachable service (`reached` false) from one that answered;
 * `answer` is the parsed JSON, or null when the answer was not JSON.
 */
export async function cloudRequest(
  route: string,
  fields: Record<string, unknown> = {},
): Promise<{ reached: false } | { reached: true; answer: unknown }> {
  let res: Response;
  try {
    res = await fetch(cloudUrl() + route, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ ...fields, username: CURRENT_USER(), machine_id: machineId() }),
    });
  } catch {
    return { reached: false };
  }
  try {
    return { reached: true, answer: await res.json() };
  } catch {
    return { reached: true, answer: null };
  }
}

export async function cloudPost(route: string, fields: Record<string, unknown> = {}): Promise<CloudAnswer> {
  const got = await cloudRequest(route, fields);
  if (!got.reached) return { ...BAD_RESPONSE };
  const answer = got.answer;
  if (!answer || typeof answer !== 'object' || Array.isArray(answer)) return { ...BAD_RESPONSE };
  return answer as CloudAnswer;
}

/** The newest version the service offers, or null when it cannot be asked. */
export async function cloudVersion(): Promise<VersionAnswer | null> {
  try {
    const res = await fetch(cloudUrl() + '/version');
    const answer: unknown = await res.json();
    return answer && typeof answer === 'object' && !Array.isArray(answer) ? (answer as VersionAnswer) : null;
  } catch {
    return null;
  }
}
