import { test } from "node:test";
import assert from "node:assert/strict";
import { toParam } from "../../../page/src/params.js";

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
