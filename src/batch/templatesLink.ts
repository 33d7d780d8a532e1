// What the AI view needs of the templates subsystem, reached through the names it
// puts on the global scope: the current user's templates with their pictures, and
// opening a document in the designer. Absent names give no templates.

export interface TemplateCard {
  id: number;
  name: string;
  thumb: string;
  doc: unknown;
}

type Globals = {
  myTemplatesFull?: () => Promise<unknown[]>;
  loadTemplate?: (doc: unknown, title?: string) => void;
  readTplText?: (text: string) => { ok: true; doc: unknown; file: Record<string, unknown> } | { ok: false; message: string };
};

const g = globalThis as Globals;

function asCard(v: unknown): TemplateCard | null {
  if (!v || typeof v !== 'object') return null;
  const r = v as Record<string, unknown>;
  if (typeof r.id !== 'number') return null;
  return { id: r.id, name: typeof r.name === 'string' ? r.name : String(r.name ?? ''), thumb: typeof r.thumb === 'string' ? r.thumb : '', doc: r.doc };
}

/** The current user's template records in stored order. */
export async function userTemplates(): Promise<TemplateCard[]> {
  if (typeof g.myTemplatesFull !== 'function') return [];
  const list = await g.myTemplatesFull();
  return (Array.isArray(list) ? list : []).map(asCard).filter((c): c is TemplateCard => c !== null);
}

export async function templateById(id: number | null): Promise<TemplateCard | null> {
  if (id === null) return null;
  return (await userTemplates()).find((t) => t.id === id) ?? null;
}

export function openInDesigner(doc: unknown, title: string): void {
  g.loadTemplate?.(doc, title);
}

/** Reads a template file's text as the templates view does; the reason when it is no template. */
export function readTemplateFile(text: string): { ok: true; doc: unknown } | { ok: false; message: string } {
  if (typeof g.readTplText !== 'function') return { ok: false, message: 'templates are not loaded' };
  return g.readTplText(text);
}
