// Picture data and built-in templates that data scripts load before the main script.
import type { SheetDoc } from './doc';

export interface BuiltinTemplate {
  _type?: string;
  v?: number;
  id: number;
  name: string;
  title?: string;
  thumb?: string;
  doc?: SheetDoc;
}

type DataGlobals = {
  DEFAULT_BG?: string;
  DEFAULT_TEMPLATE?: BuiltinTemplate;
  DEFAULT_TEMPLATE2?: BuiltinTemplate;
  FLAGS?: Record<string, string>;
};

const g = globalThis as DataGlobals;

export function defaultBg(): string | null {
  return typeof g.DEFAULT_BG === 'string' && g.DEFAULT_BG ? g.DEFAULT_BG : null;
}

/** The built-in templates that are present and have a document, first built-in first. */
export function builtinTemplates(): BuiltinTemplate[] {
  return [g.DEFAULT_TEMPLATE, g.DEFAULT_TEMPLATE2].filter(
    (t): t is BuiltinTemplate => !!t && typeof t === 'object' && !!t.doc && typeof t.doc === 'object',
  );
}

export function firstBuiltinDoc(): SheetDoc | null {
  const t = g.DEFAULT_TEMPLATE;
  return t && t.doc && typeof t.doc === 'object' ? t.doc : null;
}

export function flagPictures(): Record<string, string> {
  return g.FLAGS ?? {};
}
