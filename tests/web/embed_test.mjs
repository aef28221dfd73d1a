// The page embedded in another page, as a channel puts it in an article: tests/web/article.html
// holds it twice, in a small frame that does not allow full screen and in a full-width one that
// does. Each fits its frame, starts on a click inside it and stops on an Escape while it has
// the focus, leaving the other playing; the article scrolls with the keys while neither has the
// focus, and neither starts; full screen comes from inside the frame that allows it, and the
// other offers a tab of its own instead.
//   node --test tests/web/embed_test.mjs    with TIVREL_PAGE set
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { Browser, servePage } from "./browser.mjs";
import { startScreenUp } from "./page_controls.mjs";

const pageDirectory = process.env.TIVREL_PAGE;
assert.ok(pageDirectory, "set TIVREL_PAGE");
const article = fileURLToPath(new URL("article.html", import.meta.url));

let server;
let base;
let articleServer;
let browser;
before(async () => {
    ({ server, base } = await servePage(pageDirectory));
    let articleBase;
    ({ server: articleServer, base: articleBase } = await servePage(pageDirectory, { "/article.html": article }));
    browser = await Browser.launch();
    await browser.viewport(1280, 800);
    await browser.open(`${articleBase}article.html?intro=${encodeURIComponent(base)}`);
});
after(async () => {
    await browser?.close();
    server?.close();
    articleServer?.close();
});

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const frames = ["small", "full"];
const frameRect = id => browser.evaluate(
    `(({x, y, width, height}) => ({x, y, width, height}))(document.getElementById("${id}").getBoundingClientRect())`);
const state = id => browser.frame(id).evaluate("document.body.dataset.state");

// Clicks the middle of the frame's picture, scrolled into sight first.
async function clickFrame(id) {
    await browser.evaluate(`document.getElementById("${id}").scrollIntoView({ block: "center" }); true`);
    const frame = await frameRect(id);
    await browser.click(frame.x + frame.width / 2, frame.y + frame.height / 2);
}

test("each intro fits its frame: the largest 16:9 box, one canvas pixel to each pixel it covers", async () => {
    for (const id of frames) {
        await browser.frame(id).until(startScreenUp, 90, `the ${id} frame's intro`);
        const frame = await frameRect(id);
        const across = Math.min(Math.round(frame.width), Math.round(frame.height * 16 / 9));
        await browser.frame(id).until(`intro.canvas.width === ${across}`, 10, `the ${id} frame's canvas ${across} across`);
        const canvas = await browser.frame(id).evaluate(`(({x, y, width, height}) => ({x, y, width, height}))(intro.canvas.getBoundingClientRect())`);
        assert.ok(canvas.x >= 0 && canvas.y >= 0 && canvas.x + canvas.width <= frame.width + 0.01 &&
                  canvas.y + canvas.height <= frame.height + 0.01,
                  `the ${id} frame's picture ${JSON.stringify(canvas)} inside ${JSON.stringify(frame)}`);
        assert.equal(Math.round(canvas.width), across, `the ${id} frame's picture fills it`);
    }
});

test("the article scrolls with the keys while the intros have no focus, and neither starts", async () => {
    await browser.evaluate(`scrollTo(0, 0); document.activeElement.blur(); true`);
    await browser.click(20, 20);
    for (const [key, code, keyCode] of [["ArrowDown", "ArrowDown", 40], ["PageDown", "PageDown", 34], [" ", "Space", 32]]) {
        const before = await browser.evaluate("scrollY");
        await browser.pressKey(key, code, keyCode);
        await browser.until(`scrollY > ${before}`, 5, `the article to scroll on ${code}`);
    }
    for (const id of frames) assert.equal(await state(id), "waiting", `the ${id} frame's intro still waiting`);
});

test("a click in a frame starts its intro, and Escape stops that one only", async () => {
    await clickFrame("small");
    await browser.frame("small").until("intro.tivrelMusic.source !== null", 10, "the small frame's music");
    assert.equal(await state("full"), "waiting", "the other intro waits");
    await clickFrame("full");
    await browser.frame("full").until("intro.tivrelMusic.source !== null", 10, "the full-width frame's music");
    await browser.pressKey("Escape", "Escape", 27);
    await browser.frame("full").until(`document.body.dataset.state === "stopped"`, 5, "the focused intro to stop");
    await sleep(300);
    assert.equal(await state("small"), "playing", "the other intro plays on");
    await clickFrame("small");
    await browser.pressKey("Escape", "Escape", 27);
    await browser.frame("small").until(`document.body.dataset.state === "stopped"`, 5, "the small frame's intro to stop");
});

test("full screen from inside the frame that allows it; the other offers a tab of its own", async () => {
    assert.equal(await browser.frame("small").evaluate(`document.getElementById("fullscreen").hidden`), true,
                 "no full-screen button where the article forbids it");
    const ownPage = await browser.frame("small").evaluate(`(link => !link.hidden && link.target === "_blank" && link.href)(document.getElementById("own-page"))`);
    assert.equal(ownPage, base, "the offer to open the intro in a tab of its own");

    // The controls come over the picture on a click; then the button.
    await clickFrame("full");
    await browser.frame("full").until(`getComputedStyle(document.querySelector(".controls")).visibility === "visible"`, 5,
                        "the full-width frame's controls");
    const frame = await frameRect("full");
    const button = await browser.frame("full").evaluate(`(({x, y, width, height}) => ({x, y, width, height}))(document.getElementById("fullscreen").getBoundingClientRect())`);
    assert.equal(await browser.frame("full").evaluate(`document.getElementById("fullscreen").hidden`), false);
    await browser.click(frame.x + button.x + button.width / 2, frame.y + button.y + button.height / 2);
    await browser.until(`document.fullscreenElement === document.getElementById("full")`, 5, "the frame in full screen");
    await browser.frame("full").until(`document.getElementById("fullscreen").textContent === "Leave full screen"`, 5,
                        "the button's word");
    await browser.pressKey("Escape", "Escape", 27);
    await browser.until(`document.fullscreenElement === null`, 5, "full screen left");
});
