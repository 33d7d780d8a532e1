import { describe, expect, it } from 'vitest';
import { compareVersions } from '../../../src/shell/versions';
import { formatCountdown, randomAddress, IP_COUNTRIES, randomCountry } from '../../../src/shell/fakeIp';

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

describe('IP chip', () => {
  it.each([
    [300, '5:00'],
    [299, '4:59'],
    [7, '0:07'],
    [1, '0:01'],
  ])('countdown %i shows %s', (s, text) => expect(formatCountdown(s)).toBe(text));

  it('addresses use numbers 1 to 253 and countries come from the list', () => {
    expect(randomAddress(() => 0)).toBe('1.1.1.1');
    expect(randomAddress(() => 0.99999)).toBe('253.253.253.253');
    expect(randomCountry(() => 0)).toBe('ไทย');
    expect(randomCountry(() => 0.99999)).toBe('จีน');
    expect(IP_COUNTRIES).toHaveLength(12);
  });
});
