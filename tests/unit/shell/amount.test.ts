import { describe, expect, it } from 'vitest';
import { formatAmountInput, isBlankAmount, parseAmount, typedSign } from '../../../src/shell/amount';

describe('parseAmount', () => {
  it.each([
    ['1500', 1500],
    ['1,500', 1500],
    ['1,500.50', 1500.5],
    [' 1,500 ', 1500],
    ['1 500', 1500],
    ['\u00a01,500\u00a0', 1500],
    ['12,345,678.9', 12345678.9],
    ['-500', -500],
    ['+3,000', 3000],
    ['- 500', -500],
    ['.5', 0.5],
    ['7.', 7],
    ['0', 0],
    ['', null],
    ['   ', null],
    ['abc', null],
    ['1,50', null],
    ['1500,50', null],
    [',500', null],
    ['1.500.5', null],
    ['1e3', null],
    ['฿500', null],
    ['--5', null],
    ['Infinity', null],
  ])('%j → %j', (text, expected) => {
    expect(parseAmount(text)).toBe(expected);
  });
});

describe('amount helpers', () => {
  it.each([
    ['', true],
    [' \u00a0', true],
    ['0', false],
  ])('isBlankAmount(%j) = %j', (text, expected) => expect(isBlankAmount(text)).toBe(expected));

  it.each([
    ['-5', -1],
    [' +5', 1],
    ['5', 0],
  ])('typedSign(%j) = %j', (text, expected) => expect(typedSign(text)).toBe(expected));

  it.each([
    [0, false, ''],
    [1500, false, '1,500'],
    [1500.5, false, '1,500.50'],
    [1234567.891, false, '1,234,567.89'],
    [-500, false, '-500'],
    [3000, true, '+3,000'],
    [-3000, true, '-3,000'],
  ])('formatAmountInput(%j, %j) = %j', (v, plus, expected) => expect(formatAmountInput(v, plus)).toBe(expected));
});
