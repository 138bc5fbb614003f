import { test } from "node:test";
import assert from "node:assert/strict";
import { toParam, paramDigits } from "../../../page/src/params.js";

test("a parameter box holds the whole number its text begins with, never below 0", () => {
  const cases = [
    ["7", 7],
    ["42", 42],
    ["007", 7],
    ["2.9", 2],
    ["-5", 0],
    ["-0", 0],
    ["1e5", 1],
    ["", 0],
    ["abc", 0],
    ["12abc", 12],
    ["  30", 30],
    ["+8", 8],
    ["0x1A", 0],
    [".5", 0],
  ];
  for (const [text, expected] of cases) {
    const got = toParam(text);
    assert.ok(Object.is(got, expected), `toParam(${JSON.stringify(text)}) = ${got}, expected ${expected}`);
  }
});

test("a parameter box keeps every digit of a long number, without exponent form", () => {
  const long = "12345678901234567890123456789";
  const huge = "9".repeat(400);
  const cases = [
    ["7", "7"],
    ["007", "7"],
    ["-5", "0"],
    ["", "0"],
    ["1e5", "1"],
    ["+8", "8"],
    [" \t\n30", "30"],
    ["000", "0"],
    [long, long],
    [long + ".5", long],
    ["0000" + long + "e9", long],
    ["-" + long, "0"],
    [huge, huge],
  ];
  for (const [text, expected] of cases) assert.equal(paramDigits(text), expected, JSON.stringify(text));
  assert.equal(toParam(huge), Infinity);
  assert.equal(toParam(long), Number(long));
});
