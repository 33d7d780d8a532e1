// Types of the cloud service stand-in (stubCloud.mjs) for TypeScript tests.
export interface StubCloud {
  url: string;
  requests: Array<{ method: string; path: string; body: unknown }>;
  answer(route: string, value: unknown): void;
  close(): Promise<void>;
}
export function startStubCloud(): Promise<StubCloud>;
