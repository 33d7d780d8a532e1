import { describe, expect, it } from 'vitest';
import { compareVersions } from '../../../src/shell/versions';

describe('compareVersions', () => {
  it.each([
    ['1.10.0', '1.9.9', 1],
    ['1.2', '1.2.0', 0],
    ['1.2.1', '1.2.0', 1],
    ['2', '1.2.0', 1],
    ['1.1.9', '1.2.0', -1],
    ['1.2.0', '1.2.0', 0],
    ['1.2.x', '1.2.0', 0],
    ['1.2.3beta', '1.2.3', 0],
    ['v2', '1.2.0', -1],
  ])('%s against %s', (a, b, sign) => {
    expect(compareVersions(a, b)).toBe(sign);
  });
});
