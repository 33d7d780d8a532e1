// The fixed catalogue of lotteries in six categories, and the lotteries the user
// added as a seventh. A lottery is known everywhere by its catalogue name; the
// categories' labels and names are shown to the user exactly as written here.

export interface LottoCat {
  label: string;
  names: readonly string[];
  /** true for the category of lotteries the user added */
  added?: boolean;
}

export const LOTTO_CATS: readonly LottoCat[] = [
  { label: '🇹🇭 หวยรัฐบาล', names: ['หวยรัฐบาลไทย', 'หวยออมสิน', 'หวยธกส.', 'หวยลาว'] },
  {
    label: '📈 หวยหุ้น',
    names: [
      'หุ้นไทยรวม', 'หุ้นไทยรอบเย็น', 'หุ้นตลาด', 'มาเลย์', 'Grand', 'หุ้นนิเคอิรวม', 'หุ้นนิเคอิเช้า', 'หุ้นนิเคอิบ่าย',
      'หุ้นจีนรวม', 'หุ้นจีนเช้า', 'หุ้นจีนบ่าย', 'หุ้นฮั่งเส็งรวม', 'หุ้นฮั่งเส็งเช้า', 'หุ้นฮั่งเส็งบ่าย', 'หุ้นไต้หวัน',
      'หุ้นเกาหลี', 'หุ้นสิงคโปร์', 'หุ้นอินเดีย', 'หุ้นอียิปต์', 'หุ้น3รัฐรวม', 'หุ้นรัสเซีย', 'หุ้นอังกฤษ', 'หุ้นเยอรมัน',
      'หุ้นดาวโจนส์',
    ],
  },
  {
    label: '🇻🇳 หวยฮานอย',
    names: [
      'ฮานอยเช้า', 'ฮานอยอาเซียน', 'ฮานอย HD', 'ฮานอยสตาร์', 'ฮานอยเที่ยง', 'ฮาฮานอย TV', 'ฮานอยกาชาด', 'ฮานอยเฉพาะกิจ',
      'ฮานอยสามัคคี', 'ฮานอยพัฒนา', 'ฮานอยพิเศษ', 'ฮานอย', 'ฮาVIP', 'ฮานอย 4D', 'ฮานอยดึก', 'นอย Extra',
    ],
  },
  {
    label: '📅 หวยรายวัน',
    names: [
      'นิเคอิ-VIP รวม', 'นิเคอิ-VIP เช้า', 'นิเคอิ-VIP บ่าย', 'จีน-VIP รวม', 'จีน-VIP เช้า', 'จีน-VIP บ่าย',
      'ฮั่งเส็ง-VIP รวม', 'ฮั่งเส็ง-VIP เช้า', 'ฮั่งเส็ง-VIP บ่าย', 'ไต้หวัน-VIP', 'เกาหลี-VIP', 'สิงคโปร์-VIP', 'รัสเซีย-VIP',
      'อังกฤษ-VIP', 'เยอรมันVIP', 'ดาว-VIP', 'ดาว-Star', 'ลาวสตาร์', 'สิงคโปร์ 4D', 'หุ้นดาวโจนส์VIP', 'ลาวประตูชัย',
      'ลาวสันติภาพ', 'ประชาชนลาว', 'ลาวเช้า', 'ลาว Extra', 'ลาว TV', 'ลาวพิเศษ', 'ลาว HD', 'ลาว VIP', 'ลาวสามัคคี',
      'ลาวอาเซียน', 'ลาวสามัคคีV', 'ลาวสตาร์V', 'ลาวกาชาด',
    ],
  },
  {
    label: '⭐ หวย-พิเศษ',
    names: [
      'นิเคอิพิเศษ เช้า', 'นิเคอิพิเศษ บ่าย', 'จีนพิเศษ เช้า', 'จีนพิเศษ บ่าย', 'ฮั่งเส็งพิเศษ เช้า', 'ฮั่งเส็งพิเศษ บ่าย',
      'ไต้หวันพิเศษ', 'เกาหลีพิเศษ', 'สิงคโปร์พิเศษ', 'เวียดนามพิเศษ-เช้า', 'เวียดนามพิเศษ-บ่าย', 'รัสเซียพิเศษ',
      'อังกฤษพิเศษ', 'เยอรมันพิเศษ', 'ดาวพิเศษ',
    ],
  },
  {
    label: '🎫 หวย VISA',
    names: [
      'สาละวัน VISA', 'หลวงพระบาง VISA', 'เวียงจันทน์ VISA', 'ลาว VISA', 'นิเคอิ VISA เช้า', 'นิเคอิ VISA บ่าย',
      'จีน VISA เช้า', 'จีน VISA บ่าย', 'ฮั่งเส็ง VISA เช้า', 'ฮั่งเส็ง VISA บ่าย', 'ฮ่องกง VISA', 'ฮานอย VISA',
      'อังกฤษ VISA', 'เยอรมัน VISA', 'รัสเซีย VISA', 'ดาวโจนส์ VISA',
    ],
  },
];

/** Label of the category of lotteries the user added. */
export const ADDED_CAT_LABEL = '⭐ หวยที่เพิ่มเอง';

/** Every catalogue name of the six fixed categories, in order. */
export const CATALOGUE_NAMES: readonly string[] = LOTTO_CATS.flatMap((c) => c.names);

const FIXED = new Set(CATALOGUE_NAMES);

export function isCatalogueName(name: string): boolean {
  return FIXED.has(name);
}

/** The six categories, and the added lotteries as a seventh when there are any. */
export function allCats(added: readonly string[]): LottoCat[] {
  return added.length ? [...LOTTO_CATS, { label: ADDED_CAT_LABEL, names: [...added], added: true }] : [...LOTTO_CATS];
}

/** Every lottery of every category, in order. */
export function allLottoNames(added: readonly string[]): string[] {
  return allCats(added).flatMap((c) => c.names);
}

/** The added lotteries as stored: texts only, each once, empty ones left out. */
export function addedLottos(stored: unknown): string[] {
  if (!Array.isArray(stored)) return [];
  return [...new Set(stored.filter((n): n is string => typeof n === 'string' && n !== ''))];
}

/** The custom names as stored: text values only. */
export function customNames(stored: unknown): Record<string, string> {
  const out: Record<string, string> = Object.create(null) as Record<string, string>;
  if (!stored || typeof stored !== 'object' || Array.isArray(stored)) return out;
  for (const [k, v] of Object.entries(stored)) if (typeof v === 'string' && v !== '') out[k] = v;
  return out;
}

/** A lottery's display name: its custom name when one is stored, else its catalogue name. */
export function custName(names: Readonly<Record<string, string>>, name: string): string {
  return Object.prototype.hasOwnProperty.call(names, name) && names[name] ? names[name] : name;
}

/** The text printed into a sheet's title elements: the display name as it is. */
export function lottoTitle(displayName: string): string {
  return displayName;
}

/**
 * Catalogue names a user may type, such as on the command line: a catalogue or
 * added name as it is, else a display name (the first lottery that shows it).
 */
export function findLotto(query: string, added: readonly string[], names: Readonly<Record<string, string>>): string | null {
  const all = allLottoNames(added);
  if (all.includes(query)) return query;
  return all.find((n) => custName(names, n) === query) ?? null;
}
