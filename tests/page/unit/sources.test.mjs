// The page's one script as the build orders it from the sources' imports.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PAGE_ROOT, SRC, WORKER_ROOT, importOrder, importsOf } from '../../../page/sources.mjs';

const scriptSources = (dir = '') =>
  fs.readdirSync(path.join(SRC, dir), { withFileTypes: true }).flatMap((e) => {
    const rel = path.posix.join(dir, e.name);
    if (e.isDirectory()) return scriptSources(rel);
    return /\.jsx?$/.test(e.name) ? [rel] : [];
  });

test('the page script holds every source once, each after the sources it imports, App.jsx last', () => {
  const order = importOrder(PAGE_ROOT);
  assert.deepEqual([...order].sort(), scriptSources().sort(), 'a source no import reaches would be left out of the page');
  assert.equal(order.at(-1), PAGE_ROOT);
  for (const rel of order) {
    for (const { from } of importsOf(rel)) assert.ok(order.indexOf(from) < order.indexOf(rel), `${from} before ${rel}`);
  }
});

test("the exact-total worker's library is combinatorics and what it imports, not the ticket reader", () => {
  assert.deepEqual(importOrder(WORKER_ROOT), ['core/digits.js', 'core/combinatorics.js']);
});
