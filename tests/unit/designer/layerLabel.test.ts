// @vitest-environment happy-dom
// The labels of the layers panel's rows.
import { describe, expect, it } from 'vitest';
import { layerLabel, shortLabel } from '../../../src/designer/layers';

describe('layer row labels', () => {
  it.each([
    ['15 ธันวาคม 2569', '15 ธันวาคม…'],
    ['ข้อความที่ยาวเกินสิบสี่ตัวอักษร', 'ข้อความที่ยาว…'],
    ['แนวทางรัฐบาล', 'แนวทางรัฐบาล'],
    ['12345678901234', '12345678901234'],
    ['123456789012345678', '12345678901234…'],
    // A first word longer than the row keeps each letter with its marks.
    ['กิ่กิ่กิ่กิ่กิ่กิ่กิ่', 'กิ่กิ่กิ่กิ่…'],
  ])('%s reads %s', (text, label) => {
    expect(shortLabel(text)).toBe(label);
  });

  it('marks say the kind once; an empty text reads ข้อความ', () => {
    expect(layerLabel({ id: 1, type: 'animal', animal: 'ปลาเล็ก' } as never)).toEqual({ mark: '🐾', label: 'ปลาเล็ก' });
    expect(layerLabel({ id: 2, type: 'image' } as never)).toEqual({ mark: '🖼️', label: 'รูป/ไอคอน' });
    expect(layerLabel({ id: 3, type: 'text', text: '' } as never)).toEqual({ mark: 'T', label: 'ข้อความ' });
  });
});
