import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND, setParams } from "./helpers.mjs";

const openPage = useSession({ before, after, afterEach });

const CONTROLS = [
  'input[name="N"]', 'input[name="K"]', 'input[name="T"]', 'input[name="G"]',
  "#tickets", "#clear-tickets", "#sample-test", "#sample-example", "#sample-clear", "#analyze",
  '[data-lang="PL"]', '[data-lang="EN"]',
];

// What lies on top at the centre of each control once it is scrolled into view: the control
// itself (or something inside it), or the selector of what covers it.
async function coveredControls(page) {
  const covered = [];
  for (const sel of CONTROLS) {
    const hit = await page.locator(sel).evaluate((el) => {
      el.scrollIntoView({ block: "nearest" });
      const r = el.getBoundingClientRect();
      const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return top !== null && el.contains(top) ? null : top ? top.id || top.tagName : "nothing";
    });
    if (hit !== null) covered.push(`${sel} under ${hit}`);
  }
  return covered;
}

test("a full error panel covers no control: the ticket box gives way, then the input card scrolls", BOUND, async () => {
  const cases = [
    // four parameter messages and five line messages (with the further-errors line)
    { size: { width: 1200, height: 800 }, params: { N: 0, K: 2, T: 3, G: 5 }, lines: Array(7).fill("x"), messages: 9 },
    // five wrong-count lines
    { size: { width: 1280, height: 720 }, params: { N: 10, K: 5, T: 3, G: 2 }, lines: Array(5).fill("1 2"), messages: 5 },
    { size: { width: 1024, height: 700 }, params: { N: 0, K: 2, T: 3, G: 5 }, lines: Array(7).fill("1 2"), messages: 9 },
  ];
  for (const c of cases) {
    const page = await openPage();
    await page.setViewportSize(c.size);
    await setParams(page, c.params);
    await page.fill("#tickets", c.lines.join("\n"));
    const label = `${c.size.width}x${c.size.height}`;
    assert.equal(await page.locator("#error-panel .error-line").count(), c.messages, label);
    assert.deepEqual(await coveredControls(page), [], label);
    const box = await page.locator("#tickets").boundingBox();
    assert.ok(box.height >= 118, `${label}: ticket box ${box.height} px`); // 120 less its border
    // The page itself never scrolls; the input card does, inside the viewport.
    const card = await page.locator("#input-card").boundingBox();
    assert.ok(card.y + card.height <= c.size.height, `${label}: card ends at ${card.y + card.height}`);
    assert.equal(await page.evaluate(() => document.scrollingElement.scrollTop + window.scrollY), 0, label);
    await page.click("#sample-test");
    assert.equal(await page.inputValue('input[name="N"]'), "7", label);
  }
});

test("with room to spare the ticket box keeps its height and the card does not scroll", BOUND, async () => {
  const page = await openPage();
  await page.setViewportSize({ width: 1200, height: 800 });
  await page.click("#sample-test");
  const scrolls = await page.locator("#input-card").evaluate((el) => el.scrollHeight > el.clientHeight);
  assert.equal(scrolls, false);
  const box = await page.locator("#tickets").boundingBox();
  assert.ok(box.height > 200, `ticket box ${box.height} px`);
  assert.deepEqual(await coveredControls(page), []);
});
