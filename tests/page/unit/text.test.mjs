import { test } from "node:test";
import assert from "node:assert/strict";
import { TEXT } from "../../../page/src/text.js";

const KEYS = [
  "title", "params", "nHelp", "kHelp", "tHelp", "gHelp", "tickets", "ticketsCount", "ready",
  "placeholder", "test", "example", "clear", "check", "noResult", "resultsEmpty", "coverage",
  "coveredOf", "fullBadge", "partialBadge", "totalDraws", "covered", "guaranteeTitle", "hits",
  "min", "avg", "max", "tooLarge",
];

test("both languages carry exactly the same keys, every one a non-empty text", () => {
  assert.deepEqual(Object.keys(TEXT).sort(), ["EN", "PL"]);
  for (const lang of ["EN", "PL"]) {
    assert.deepEqual(Object.keys(TEXT[lang]).sort(), [...KEYS].sort(), lang);
    for (const key of KEYS) {
      assert.equal(typeof TEXT[lang][key], "string", `${lang}.${key}`);
      assert.notEqual(TEXT[lang][key], "", `${lang}.${key}`);
    }
  }
});

test("labels in both languages", () => {
  const cases = [
    ["title", "Analyzer C(N,K,T,G) v7", "Analizator C(N,K,T,G) v7"],
    ["params", "WHEEL PARAMETERS", "PARAMETRY"],
    ["nHelp", "N \u2014 pool", "N \u2014 pula"],
    ["tickets", "TICKETS (T numbers / line)", "SYSTEM (T liczb / linia)"],
    ["ticketsCount", "tickets", "kuponów"],
    ["ready", "Ready to validate", "Gotowe"],
    ["clear", "Clear", "Wyczyść"],
    ["check", "Analyze", "Analizuj"],
    ["noResult", "No results \u2014 run analysis", "Brak wyników"],
    ["resultsEmpty", "Enter parameters and tickets, then click Analyze.", "Wprowadź parametry"],
    ["fullBadge", "\u2713 FULL WHEEL", "\u2713 KOŁO PEŁNE"],
    ["partialBadge", "\u25cd PARTIAL", "\u25cd NIEPEŁNE"],
    ["totalDraws", "Total draws C(N,K)", "Wszystkich losowań C(N,K)"],
    ["guaranteeTitle", "GUARANTEED HITS", "TRAFIENIA GWARANT."],
    ["hits", "TRAF", "TRAF"],
    ["avg", "AVG", "ŚR"],
    ["tooLarge", "K is too large to analyze: a draw of K numbers does not fit in memory",
      "K jest za duże do analizy: losowanie K liczb nie mieści się w pamięci"],
  ];
  for (const [key, en, pl] of cases) {
    assert.equal(TEXT.EN[key], en, `EN.${key}`);
    assert.equal(TEXT.PL[key], pl, `PL.${key}`);
  }
});

test("the placeholder is ten lines joined by line feeds, line 6 empty", () => {
  const expected = {
    EN: [
      "Paste system \u2014 one per line.",
      'Parser ignores prefix before last ":"',
      "Example:",
      "1: 1 2 3 4 5",
      "2: 6 7 8 9 10",
      "",
      "Allowed separators: space , ; -",
      "Prefixes: 1:  Ticket 12:  Zaklad 5:",
      "Separators: space, comma, semicolon, dash, mixed",
      "Example: 1, 2; 3 - 4 5",
    ],
    PL: [
      "Wklej system \u2014 jeden na linie.",
      'Parser ignoruje prefix przed ostatnim ":"',
      "Przykład:",
      "1: 1 2 3 4 5",
      "2: 6 7 8 9 10",
      "",
      "Dozwolone separatory: spacja , ; -",
      "Prefiksy: 1:  Zaklad 12:  Ticket #5:  Bez prefiksu",
      "Separatory: spacja, przecinek, średnik, myślnik, mieszane",
      "Przykład: 1, 2; 3 - 4 5  oraz  1-2-3-4-5  oraz  1,2,3,4,5",
    ],
  };
  for (const lang of ["EN", "PL"]) {
    const lines = TEXT[lang].placeholder.split("\n");
    assert.equal(lines.length, 10, lang);
    assert.deepEqual(lines, expected[lang], lang);
    assert.ok(!TEXT[lang].placeholder.includes("\r"), lang);
  }
});
