// Every key the pages keep in the key-value store, in one table: the key, the
// view that owns it and what it holds. Per-user single values add the current
// user name to their key. Code names keys only through this module.
export const KEYS = {
  current: 'lotto_current',
  defaultV1: 'lotto_default_v1',
  settings: 'lotto_settings',
  font: 'lotto_font',
  animalCustom: 'lotto_animal_custom',
  templates: 'lotto_templates',
  presets: 'lotto_presets',
  customLotto: 'lotto_custom_lotto',
  names: 'lotto_names',
  aiFav: 'lotto_ai_fav',
  autosend: 'lotto_autosend',
  autosendLog: 'lotto_autosend_log',
  slipEasyslip: 'lotto_slip_easyslip',
  slipBanks: 'lotto_slip_banks',
  ledger: 'lotto_ledger',
  summary: 'lotto_summary',
  sumDir: 'lotto_sum_dir',
  chatProxy: 'lotto_chat_proxy',
  /** outside the host only: the browser's stand-in for the device identifier */
  machineId: 'lotto_machine_id',
} as const;

export type KeyName = keyof typeof KEYS;

/** The destination mode of a user's LINE sending. */
export const lineModeKey = (user: string): string => 'lotto_linemode_' + user;
/** A user's local LINE group names. */
export const localGroupsKey = (user: string): string => 'lotto_localgroups_' + user;

export interface KeyInfo {
  key: string;
  owner: 'shell' | 'designer' | 'templates' | 'lotteries' | 'autosend' | 'line' | 'slips' | 'books' | 'chat';
  holds: string;
  /** true when the key is the prefix of a per-user key */
  perUser?: boolean;
}

export const STORAGE_KEYS: readonly KeyInfo[] = [
  { key: KEYS.current, owner: 'designer', holds: 'the working sheet document' },
  { key: KEYS.defaultV1, owner: 'templates', holds: 'true once the first built-in template became the working document' },
  { key: KEYS.settings, owner: 'designer', holds: 'the smart-guide and snap switches' },
  { key: KEYS.font, owner: 'designer', holds: 'the font family picked last' },
  { key: KEYS.animalCustom, owner: 'designer', holds: 'replacement pictures by animal name' },
  { key: KEYS.templates, owner: 'templates', holds: 'template records of all users, each with its owner' },
  { key: KEYS.presets, owner: 'templates', holds: 'presets shared by all users' },
  { key: KEYS.customLotto, owner: 'lotteries', holds: 'lotteries added by the user' },
  { key: KEYS.names, owner: 'lotteries', holds: 'custom names of lotteries' },
  { key: KEYS.aiFav, owner: 'lotteries', holds: 'the saved batch selection' },
  { key: KEYS.autosend, owner: 'autosend', holds: 'auto-send jobs of all users, each with its owner' },
  { key: KEYS.autosendLog, owner: 'autosend', holds: 'send log entries of all users, each with its owner' },
  { key: lineModeKey(''), owner: 'line', holds: "the user's destination mode", perUser: true },
  { key: localGroupsKey(''), owner: 'line', holds: "the user's local LINE group names", perUser: true },
  { key: KEYS.slipEasyslip, owner: 'slips', holds: 'the EasySlip API key, empty when none' },
  { key: KEYS.slipBanks, owner: 'slips', holds: "the shop's receiving accounts" },
  { key: KEYS.ledger, owner: 'books', holds: 'income and expense entries' },
  { key: KEYS.summary, owner: 'books', holds: 'the money summary with its settings, cycles and history' },
  { key: KEYS.sumDir, owner: 'books', holds: 'the folder table pictures are saved into' },
  { key: KEYS.chatProxy, owner: 'chat', holds: "the chat views' proxy address, empty for direct connections" },
  { key: KEYS.machineId, owner: 'shell', holds: 'the device identifier when the pages run without the host' },
];
