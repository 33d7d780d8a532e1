// The country of a lottery, read from its catalogue name: the first rule any of
// whose parts occurs anywhere in the name wins, so the order matters ("ฮานอย VISA"
// is Vietnamese, not Lao; "หุ้นนิเคอิรวม" is Japanese, not Thai).
import type { FlagCode } from '../catalog/flags';

const COUNTRY_RULES: ReadonlyArray<readonly [readonly string[], FlagCode]> = [
  [['นอย', 'เวียดนาม', 'ฮาVIP'], 'vn'],
  [['นิเคอิ'], 'jp'],
  [['ฮั่งเส็ง', 'ฮ่องกง'], 'hk'],
  [['ไต้หวัน'], 'tw'],
  [['เกาหลี'], 'kr'],
  [['สิงคโปร์'], 'sg'],
  [['อินเดีย'], 'in'],
  [['อียิปต์'], 'eg'],
  [['มาเลย์', 'Grand'], 'my'],
  [['รัสเซีย'], 'ru'],
  [['อังกฤษ'], 'gb'],
  [['เยอรมัน'], 'de'],
  [['ดาว'], 'us'],
  [['จีน'], 'cn'],
  [['ลาว', 'สาละวัน', 'หลวงพระบาง', 'เวียงจันทน์'], 'la'],
  [['รัฐบาลไทย', 'ไทย', 'ธกส', 'ออมสิน', 'ตลาด'], 'th'],
];

/** The country code of a lottery by its catalogue name, or null. */
export function countryOf(name: string): FlagCode | null {
  for (const [parts, code] of COUNTRY_RULES) if (parts.some((p) => name.includes(p))) return code;
  return null;
}
