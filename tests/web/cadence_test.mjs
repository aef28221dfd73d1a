// The page's pace on displays of the usual refresh rates. A stand-in display hands the page
// its animation frames with the stamps of the chosen rate, as fast as the page takes them, and
// the intro frames run per second of those stamps are counted: sixty on displays of 60 Hz or
// more, one per animation frame on slower ones.
//   node --test tests/web/cadence_test.mjs    with TIVREL_PAGE (the page's folder) set
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { Browser, servePage } from "./browser.mjs";
import { startScreenUp } from "./page_controls.mjs";

const pageDirectory = process.env.TIVREL_PAGE;
assert.ok(pageDirectory, "set TIVREL_PAGE");

// Replaces the browser's animation frames before the page's own script runs. Each display
// frame calls back everything that asked for it with one stamp, 1000 / hertz after the last.
const standInDisplay = `(() => {
    const display = window.standInDisplay = { hertz: 60, time: 1000, afterFrame: null };
    let waiting = [];
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
        const callbacks = waiting;
        waiting = [];
        display.time += 1000 / display.hertz;
        for (const callback of callbacks) callback(display.time);
        display.afterFrame?.();
    };
    window.requestAnimationFrame = callback => {
        waiting.push(callback);
        if (waiting.length === 1) channel.port2.postMessage(null);
        return waiting.length;
    };
})()`;

// The intro frames run over `seconds` of the display's stamps at `hertz`.
const framesOver = (hertz, seconds) => `new Promise(resolve => {
    const display = standInDisplay;
    display.hertz = ${hertz};
    const start = { time: display.time, frames: intro._introFramesRun() };
    display.afterFrame = () => {
        if (display.time - start.time < ${seconds} * 1000 - 1e-6) return;
        display.afterFrame = null;
        resolve(intro._introFramesRun() - start.frames);
    };
})`;

let server;
let browser;
before(async () => {
    let base;
    ({ server, base } = await servePage(pageDirectory));
    browser = await Browser.launch();
    await browser.send("Page.addScriptToEvaluateOnNewDocument", { source: standInDisplay });
    await browser.open(base);
    await browser.until(startScreenUp, 60, "the start screen");
    await browser.pressKey("a", "KeyA", 65);
    await browser.until("intro._introFramesRun() > 0", 10, "the intro's first frame");
});
after(async () => {
    await browser?.close();
    server?.close();
});

test("sixty intro frames a second on displays of 60 Hz and more", async () => {
    const seconds = 2;
    for (const hertz of [60, 75, 90, 100, 120, 144, 165, 240]) {
        const frames = await browser.evaluate(framesOver(hertz, seconds));
        // Within 1 % of 60 a second.
        assert.ok(Math.abs(frames - 60 * seconds) <= 0.01 * 60 * seconds,
                  `${hertz} Hz: ${frames} intro frames in ${seconds} s`);
    }
});

test("one intro frame per display frame below 60 Hz", async () => {
    const seconds = 2;
    for (const hertz of [59.94, 50, 30]) {
        const frames = await browser.evaluate(framesOver(hertz, seconds));
        assert.equal(frames, Math.round(hertz * seconds), `${hertz} Hz`);
    }
});
