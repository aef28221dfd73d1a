// The page in Debian's headless Chromium on its software WebGL 2: the start screen and the
// viewer's action, the running countdown, Escape, and frames of the fixed clock (?frame=N)
// against the native video build's frames of the same number.
//   node --test tests/web/    with TIVREL_PAGE (the page's folder, build-web) and
//                             TIVREL_STREAM (a native tivrel-intro-stream) set
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { Browser, servePage } from "./browser.mjs";
import { readCountdown } from "./countdown.mjs";
import { decodePng } from "./png.mjs";
import { recordNativeFrames } from "./reference_frames.mjs";

const fontSource = fileURLToPath(new URL("../../platform/builtin_font.cpp", import.meta.url));
const pageDirectory = process.env.TIVREL_PAGE;
const stream = process.env.TIVREL_STREAM;
assert.ok(pageDirectory && stream, "set TIVREL_PAGE and TIVREL_STREAM");

// One frame of each kind of picture over the whole timeline.
const frames = [
    { frame: 600, what: "stars and the swaying logo" },
    { frame: 3345, what: "the logo folded onto its drum" },
    { frame: 6000, what: "the wave scroller" },
    { frame: 10000, what: "the ring scroller and the spiral of stars" },
    { frame: 11510, what: "the credits under the frozen count" },
];

// Compares the page's frame with the native one: a pixel may differ by one step per channel
// (blending rounds as the driver does), and no more.
function compareFrames(shown, native) {
    const close = i => [0, 1, 2].every(c => Math.abs(shown.pixels[i + c] - native.pixels[i + c]) <= 1);
    const strays = [];
    for (let y = 0; y < 576; ++y) {
        for (let x = 0; x < 1024; ++x) {
            if (!close((y * 1024 + x) * 4)) strays.push(`(${x}, ${y})`);
        }
    }
    return strays;
}

let server;
let base;
let browser;
before(async () => {
    ({ server, base } = await servePage(pageDirectory));
    browser = await Browser.launch();
});
after(async () => {
    await browser?.close();
    server?.close();
});

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The intro's picture as it is on screen, wherever the page has put the canvas.
async function introPicture() {
    const box = await browser.evaluate(
        "(({x, y, width, height}) => ({x, y, width, height}))(document.getElementById('canvas').getBoundingClientRect())");
    assert.deepEqual([box.width, box.height], [1024, 576], "the picture at 1:1 in a window of 1280 x 720");
    return decodePng(await browser.screenshot(box.x, box.y, 1024, 576));
}

const pixel = picture => (x, y) => {
    const at = (y * picture.width + x) * 4;
    return [...picture.pixels.subarray(at, at + 3)];
};

test("start screen, the viewer's key, the countdown running, Escape, played again", async () => {
    await browser.open(base);
    await browser.until("intro && intro.tivrelMusic && intro.tivrelMusic.settled", 60, "the music to decode");
    await sleep(500);
    const waiting = await introPicture();
    // The top bar of the start screen's T (the built-in font at scale 8 from (320, 130)),
    // and no countdown yet.
    assert.deepEqual(pixel(waiting)(340, 158), [255, 255, 255], "the start screen's title");
    assert.equal(readCountdown(fontSource, pixel(waiting)), null, "no countdown before the viewer acts");
    assert.equal(await browser.evaluate("intro.tivrelMusic.source"), null, "no music before the viewer acts");

    await browser.pressKey("a", "KeyA", 65);
    await browser.until("intro.tivrelMusic.source !== null", 10, "the music to start");
    await sleep(300);
    const first = readCountdown(fontSource, pixel(await introPicture()));
    const firstAt = Date.now();
    await sleep(1500);
    const second = readCountdown(fontSource, pixel(await introPicture()));
    const elapsed = Date.now() - firstAt;
    assert.ok(first !== null && second !== null, "the countdown is on screen");
    assert.ok(first <= 229952 && first > 229952 - 5000, `the count starts near 229952 ms, not ${first}`);
    // It follows the music's clock: about the time between the two pictures, give or take
    // the frames and screenshots in between on a busy machine.
    const counted = first - second;
    assert.ok(counted > elapsed / 2 && counted < elapsed + 1000, `counted ${counted} ms in ${elapsed} ms`);
    // Started on the music's opening when the key came before the whole decode; the whole
    // music takes over either way.
    await browser.until("intro.tivrelMusic.source.buffer.duration > 231 && intro.tivrelMusic.opening", 30,
                        "the whole music");
    // The switch is not heard: the opening and the whole music agree sample for sample, but
    // for the opening's last second, where the decoder and resampler see its end coming.
    const apart = await browser.evaluate(`(() => {
        const { opening, buffer } = intro.tivrelMusic;
        const a = opening.getChannelData(0), b = buffer.getChannelData(0);
        let apart = 0;
        for (let i = 0; i < a.length - opening.sampleRate; ++i) apart = Math.max(apart, Math.abs(a[i] - b[i]));
        return opening.duration > 10 ? apart : -1;
    })()`);
    assert.equal(apart, 0, "the music's opening as the whole music has it");

    await browser.pressKey("Escape", "Escape", 27);
    await browser.until("!document.getElementById('again').hidden", 5, "the offer to play again");
    // A stopped source tells so with its "ended" event, which comes a moment after the stop.
    await browser.until("intro.tivrelMusic.ended", 5, "the music to stop");
    const stopped = await introPicture();
    await sleep(500);
    assert.deepEqual((await introPicture()).pixels, stopped.pixels, "the last picture stays");
    assert.notEqual(readCountdown(fontSource, pixel(stopped)), null, "the last picture is the intro's");

    // Played again: a fresh run from the start, with the music already decoded.
    await browser.evaluate("document.getElementById('again').click()");
    await browser.until("intro.tivrelMusic && intro.tivrelMusic.source !== null", 10, "the second run's music");
    await sleep(300);
    const again = readCountdown(fontSource, pixel(await introPicture()));
    assert.ok(again > 229952 - 3000, `the second run counts from the start, not ${again}`);
});

test("?frame=N shows the native video build's frame N", async () => {
    const reference = await recordNativeFrames(stream, frames.map(f => f.frame));
    for (const { frame, what } of frames) {
        await browser.open(`${base}?frame=${frame}`);
        await browser.until(`document.title === "frame ${frame}"`, 600, `frame ${frame}`);
        const shown = decodePng(await browser.screenshot(0, 0, 1024, 576));
        const native = reference.get(frame);
        const strays = compareFrames(shown, native);
        assert.equal(strays.length, 0, `frame ${frame}, ${what}: ${strays.length} pixels differ: ${strays.slice(0, 8).join(", ")}`);
    }
});
