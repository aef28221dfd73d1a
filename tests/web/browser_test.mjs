// The page in Debian's headless Chromium on its software WebGL 2: the start screen and the
// viewer's action, the running countdown, the controls, Escape and playing again; full
// screen and the Escape that leaves it; the end's
// offer to play again; frames of the fixed clock (?frame=N) against the native video build's
// frames of the same number, at 1:1 and filling a 1920 x 1080 window; a phone both ways up,
// started and stopped by taps; the page in one file opened from disk; a browser without
// WebGL 2.
//   node --test tests/web/    with TIVREL_PAGE (the page's folder, build-web) and
//                             TIVREL_STREAM (a native tivrel-intro-stream) set
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { areaScaled } from "./area_scaling.mjs";
import { Browser, servePage } from "./browser.mjs";
import { readCountdown } from "./countdown.mjs";
import { fontPictures } from "./font_text.mjs";
import { controlsCame, controlsInSight, startScreenUp, watchControls } from "./page_controls.mjs";
import { decodePng } from "./png.mjs";
import { recordNativeFrames } from "./reference_frames.mjs";

const fontSource = fileURLToPath(new URL("../../platform/builtin_font.cpp", import.meta.url));
const pageDirectory = process.env.TIVREL_PAGE;
const stream = process.env.TIVREL_STREAM;
assert.ok(pageDirectory && stream, "set TIVREL_PAGE and TIVREL_STREAM");

// One frame of each kind of picture over the whole timeline, asked for by number.
const frames = [
    { frame: 600, what: "stars and the swaying logo" },
    { frame: 3345, what: "the logo folded onto its drum" },
    { frame: 6000, what: "the wave scroller" },
    { frame: 10000, what: "the ring scroller and the spiral of stars" },
    // Every frame from the logo's rest on shows the same picture: one asked for beyond it
    // shows the first of them.
    { frame: 999999, shows: 11499, native: 11510, what: "the credits under the frozen count" },
];

let nativeFrames;
const nativeFrame = frame => {
    nativeFrames ??= recordNativeFrames(stream, frames.map(f => f.native ?? f.frame));
    return nativeFrames.then(pictures => pictures.get(frame));
};

// Counts the pixels of the page's picture that differ from the reference by more than one
// step in a channel (blending and scaling round as the driver does).
function strayPixels(shown, reference) {
    const strays = [];
    for (let y = 0; y < reference.height; ++y) {
        for (let x = 0; x < reference.width; ++x) {
            const i = (y * reference.width + x) * 4;
            const j = (y * shown.width + x) * 4;
            if ([0, 1, 2].some(c => Math.abs(shown.pixels[j + c] - reference.pixels[i + c]) > 1)) strays.push(`(${x}, ${y})`);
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
const box = async (selector, on = browser) => on.evaluate(
    `(({x, y, width, height}) => ({x, y, width, height}))(document.querySelector("${selector}").getBoundingClientRect())`);
// Resolves once the page has drawn two more animation frames.
const settled = (on = browser) => on.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))");

// The intro's picture as it is on screen, in a window of its own size: one intro pixel to one
// page pixel.
async function introPicture() {
    const { x, y, width, height } = await box("canvas");
    assert.deepEqual([x, y, width, height], [0, 0, 1024, 576], "the picture at 1:1 filling a window of 1024 x 576");
    return decodePng(await browser.screenshot(0, 0, 1024, 576));
}

const pixel = picture => (x, y) => {
    const at = (y * picture.width + x) * 4;
    return [...picture.pixels.subarray(at, at + 3)];
};

const shown = id => `!document.getElementById("${id}").hidden`;

// Every address the page asks for, with the status of each answer, while `during` runs.
async function requestsDuring(during) {
    const asked = new Map();
    const listener = ({ method, params }) => {
        if (method === "Network.requestWillBeSent") asked.set(params.requestId, { url: params.request.url });
        if (method === "Network.responseReceived") asked.get(params.requestId).status = params.response.status;
    };
    browser.listeners.push(listener);
    await browser.send("Network.enable");
    try {
        await during();
    } finally {
        await browser.send("Network.disable");
        browser.listeners.splice(browser.listeners.indexOf(listener), 1);
    }
    return [...asked.values()];
}

test("start screen, the viewer's key, the countdown running, resting controls, Escape, played again", async () => {
    await browser.viewport(1024, 576);
    const requests = await requestsDuring(async () => {
        await browser.open(base);
        await browser.until(startScreenUp, 60, "the start screen");
    });
    // Of the server's files; the worker that starts the browser's graphics is made in memory.
    const failed = requests.filter(({ url, status }) => url.startsWith(base) && status !== 200);
    assert.deepEqual(failed, [], "every file the page asks for is there, its icon too");
    assert.ok(requests.some(({ url }) => url.endsWith("favicon.png")), "the icon asked for");
    await sleep(500);
    const waiting = await introPicture();
    // The top bar of the start screen's T (the built-in font at scale 8 from (320, 130)),
    // and no countdown yet.
    assert.deepEqual(pixel(waiting)(340, 158), [255, 255, 255], "the start screen's title");
    assert.equal(readCountdown(fontSource, pixel(waiting)), null, "no countdown before the viewer acts");
    assert.equal(await browser.evaluate("intro.tivrelMusic.source"), null, "no music before the viewer acts");
    // The start screen is drawn again only when it changes (the prompt blinks twice a second),
    // so that the renderer is idle when the viewer acts.
    const [animationFrames, framesDrawn] = await browser.evaluate(`new Promise(resolve => {
        const gl = intro.canvas.getContext("webgl2");
        const draws = ["drawArrays", "drawElements", "drawArraysInstanced", "drawElementsInstanced"];
        const originals = draws.map(name => gl[name]);
        let frame = 0;
        const drawn = new Set();
        draws.forEach((name, i) => { gl[name] = (...args) => { drawn.add(frame); return originals[i].apply(gl, args); }; });
        const end = performance.now() + 2000;
        const count = () => {
            ++frame;
            if (performance.now() < end) return requestAnimationFrame(count);
            draws.forEach((name, i) => { gl[name] = originals[i]; });
            resolve([frame, drawn.size]);
        };
        requestAnimationFrame(count);
    })`);
    assert.ok(animationFrames > 20 && framesDrawn >= 2 && framesDrawn <= 6,
              `the start screen drawn in ${framesDrawn} of ${animationFrames} animation frames over 2 s`);

    await browser.pressKey("a", "KeyA", 65);
    await browser.until("intro.tivrelMusic.source !== null", 10, "the music to start");
    await sleep(300);
    const firstAsked = Date.now();
    const first = readCountdown(fontSource, pixel(await introPicture()));
    const firstTaken = Date.now();
    await sleep(1500);
    const secondAsked = Date.now();
    const second = readCountdown(fontSource, pixel(await introPicture()));
    const secondTaken = Date.now();
    assert.ok(first !== null && second !== null, "the countdown is on screen");
    assert.ok(first <= 229952 && first > 229952 - 5000, `the count starts near 229952 ms, not ${first}`);
    // It follows the music's clock: about the time between the two pictures, which lies
    // between the asking and the taking of the screenshots, give or take the frames in
    // between on a busy machine.
    const counted = first - second;
    const [least, most] = [secondAsked - firstTaken, secondTaken - firstAsked];
    assert.ok(counted > least / 2 && counted < most + 1000, `counted ${counted} ms in ${least} to ${most} ms`);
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

    // Two seconds after the mouse last moved, the controls and the cursor rest out of sight;
    // the mouse brings the cursor back, and a click the controls, which stand over the picture
    // in a window of its size.
    await browser.until(`document.body.classList.contains("controls-resting") && document.body.classList.contains("cursor-resting")`,
                        5, "the controls and the cursor to rest");
    assert.equal(await browser.evaluate(`getComputedStyle(document.querySelector(".controls")).visibility`), "hidden");
    assert.equal(await browser.evaluate("getComputedStyle(document.body).cursor"), "none");
    await browser.moveMouse(500, 300);
    await browser.until(`getComputedStyle(document.body).cursor !== "none"`, 5, "the cursor to come back");
    await browser.evaluate(watchControls);
    await browser.click(500, 300);
    assert.equal(await browser.evaluate(controlsCame), true, "the controls come back on a click");
    assert.ok(await browser.evaluate(shown("stop")), "a stop among the controls");

    await browser.pressKey("Escape", "Escape", 27);
    await browser.until(shown("again"), 5, "the offer to play again");
    // A stopped source tells so with its "ended" event, which comes a moment after the stop.
    await browser.until("intro.tivrelMusic.ended", 5, "the music to stop");
    // The controls, over the picture in a window of its size, out of the screenshots.
    await browser.until(`document.body.classList.contains("controls-resting")`, 5, "the controls to rest");
    const stopped = await introPicture();
    await sleep(500);
    assert.deepEqual((await introPicture()).pixels, stopped.pixels, "the last picture stays");
    assert.notEqual(readCountdown(fontSource, pixel(stopped)), null, "the last picture is the intro's");
    assert.equal(await browser.evaluate("getComputedStyle(document.body).cursor"), "auto", "the cursor in sight once stopped");

    // Played again: a fresh run from the start, with the music already decoded.
    await browser.evaluate(`document.getElementById("again").click()`);
    await browser.until("intro.tivrelMusic && intro.tivrelMusic.source !== null", 10, "the second run's music");
    await sleep(300);
    const again = readCountdown(fontSource, pixel(await introPicture()));
    assert.ok(again > 229952 - 3000, `the second run counts from the start, not ${again}`);
});

test("full screen: the button says what it does, and one Escape stops the intro and leaves it", async () => {
    // The controls stand over the picture in a window of its shape: a click on the picture
    // brings them, then the button is clicked.
    const clickOn = async selector => {
        await browser.click(640, 360);
        await browser.until(controlsInSight, 5, "the controls");
        const { x, y, width, height } = await box(selector);
        await browser.click(x + width / 2, y + height / 2);
    };
    // The button's word changes with the full-screen change's event, a moment after the change.
    const labelled = label => `document.getElementById("fullscreen").textContent === "${label}"`;
    const fullScreen = `document.fullscreenElement !== null && ${labelled("Leave full screen")}`;
    const windowed = `document.fullscreenElement === null && ${labelled("Full screen")}`;
    await browser.viewport(1280, 720);
    await browser.open(base);
    await browser.until(startScreenUp, 60, "the start screen");
    await browser.pressKey("a", "KeyA", 65);
    await browser.until("intro.tivrelMusic.source !== null", 10, "the music to start");
    await clickOn("#fullscreen");
    await browser.until(fullScreen, 5, "full screen");
    // Left by the button, the intro plays on.
    await clickOn("#fullscreen");
    await browser.until(windowed, 5, "the window again");
    await sleep(300);
    assert.equal(await browser.evaluate(`document.body.dataset.state`), "playing");
    // The browser keeps this Escape to itself: the page sees only full screen ending.
    await clickOn("#fullscreen");
    await browser.until(fullScreen, 5, "full screen");
    await browser.pressKey("Escape", "Escape", 27);
    await browser.until(`${windowed} && ${shown("again")}`, 5, "the window, stopped");
    await browser.until("intro.tivrelMusic.ended", 5, "the music to stop");
});

test("when the credits stand and the music has ended, Play again is offered under them", async () => {
    await browser.viewport(1024, 576);
    await browser.open(base);
    await browser.until("intro && intro.tivrelMusic && intro.tivrelMusic.buffer", 60, "the whole music to decode");
    // A way in near the end that the page offers no viewer: the last 3.5 s of the music.
    await browser.evaluate("intro.startAtMs = 228000");
    await browser.pressKey("a", "KeyA", 65);
    await browser.until(shown("replay"), 15, "the offer at the end");
    const end = await introPicture();
    assert.equal(readCountdown(fontSource, pixel(end)), 3, "the count frozen at its end");
    // The credits' three lines of the built-in font end at line 496 of the picture.
    const offer = await box("#replay");
    assert.ok(offer.y >= 496 && offer.y + offer.height <= 576, `the offer under the credits, not at ${JSON.stringify(offer)}`);
    assert.equal(await browser.evaluate(shown("stop")), true, "the intro still runs: Escape still stops it");

    await browser.evaluate(`document.getElementById("replay").click()`);
    await browser.until("intro.tivrelMusic && intro.tivrelMusic.source !== null", 10, "the next run's music");
    await sleep(300);
    const again = readCountdown(fontSource, pixel(await introPicture()));
    assert.ok(again > 229952 - 3000, `played again from the start, not at ${again}`);
    assert.equal(await browser.evaluate(shown("replay")), false, "the offer gone");
});

test("?frame=N shows the native video build's frame N", async () => {
    await browser.viewport(1280, 720);
    for (const { frame, shows = frame, native = frame, what } of frames) {
        await browser.open(`${base}?frame=${frame}`);
        await browser.until(`document.title === "frame ${shows}"`, 600, `frame ${shows}`);
        const strays = strayPixels(decodePng(await browser.screenshot(0, 0, 1024, 576)), await nativeFrame(native));
        assert.equal(strays.length, 0, `frame ${frame}, ${what}: ${strays.length} pixels differ: ${strays.slice(0, 8).join(", ")}`);
    }
    await browser.open(`${base}?frame=abc`);
    assert.match(await browser.evaluate("message.textContent"), /"abc" is not a frame number/);
});

// The link preview's tags, as the sites that draw previews read them from the page's markup.
const cardTags = `(() => {
    const tag = key => document.querySelector(\`meta[property="\${key}"], meta[name="\${key}"]\`)?.content ?? null;
    return {
        title: document.title, description: tag("description"), ogTitle: tag("og:title"),
        ogDescription: tag("og:description"), image: tag("og:image") && new URL(tag("og:image"), location.href).href,
        width: tag("og:image:width"), height: tag("og:image:height"), alt: tag("og:image:alt"), card: tag("twitter:card"),
    };
})()`;

test("a shared link's title card: a title, one line of description, and the intro's frame with the channel's name", async () => {
    await browser.viewport(1024, 576);
    await browser.open(base);
    const tags = await browser.evaluate(cardTags);
    assert.match(tags.title, /Tivrel/);
    assert.ok(tags.description && !tags.description.includes("\n") && tags.description.length <= 160,
              `one line of description: ${tags.description}`);
    assert.deepEqual([tags.ogTitle, tags.ogDescription], [tags.title, tags.description]);
    assert.deepEqual([tags.width, tags.height, tags.card], ["1200", "630", "summary_large_image"]);
    assert.ok(tags.alt, "the picture described in words");
    const response = await fetch(tags.image);
    assert.equal(response.headers.get("content-type"), "image/png");
    const card = decodePng(Buffer.from(await response.arrayBuffer()));
    assert.deepEqual([card.width, card.height], [1200, 630]);
    // The native frame 600, the logo over the stars, scaled by area to 1200 across and cut to
    // 630 lines from the 675 that gives, 45 from the top; over it the channel's name in white,
    // at six times the built-in font's size, centred under the countdown from line 500.
    const scaled = areaScaled(await nativeFrame(600), 1200, 675);
    const expected = { width: 1200, height: 630, pixels: Buffer.from(scaled.pixels.subarray(45 * 1200 * 4)) };
    const font = fontPictures(fontSource);
    [..."TIVREL"].forEach((letter, index) => {
        for (let y = 0; y < 96; ++y) {
            for (let x = 0; x < 48; ++x) {
                if (font.get(letter)[Math.floor(y / 6)][Math.floor(x / 6)] !== "#") continue;
                expected.pixels.fill(255, ((500 + y) * 1200 + 456 + index * 48 + x) * 4, ((500 + y) * 1200 + 456 + index * 48 + x) * 4 + 3);
            }
        }
    });
    const strays = strayPixels(card, expected);
    assert.equal(strays.length, 0, `${strays.length} pixels of the card differ: ${strays.slice(0, 8).join(", ")}`);

    // The page in one file carries the words but no picture: it has no address to fetch one from.
    const oneFile = readFileSync(join(pageDirectory, "tivrel-intro.html"), "utf8");
    for (const words of [`<title>${tags.title}</title>`, `<meta name="description" content="${tags.description}">`,
                         `<meta property="og:title" content="${tags.title}">`]) {
        assert.ok(oneFile.includes(words), `the one file holds ${words}`);
    }
    assert.doesNotMatch(oneFile, /og:image|twitter:card/);
});

test("a 1920 x 1080 window: the picture fills it, each intro pixel covering the same area", async () => {
    await browser.viewport(1920, 1080);
    await browser.open(`${base}?frame=600`);
    await browser.until(`document.title === "frame 600"`, 600, "frame 600");
    // The still leaves its corner and is laid out as a viewer's picture is.
    await browser.evaluate(`document.body.classList.remove("frame"); followPageSize(); true`);
    await browser.until("intro.canvas.width === 1920 && intro.canvas.height === 1080", 10, "the canvas to fill the window");
    await settled();
    assert.deepEqual(await box("canvas"), { x: 0, y: 0, width: 1920, height: 1080 });
    const reference = areaScaled(await nativeFrame(600), 1920, 1080);
    const strays = strayPixels(decodePng(await browser.screenshot(0, 0, 1920, 1080)), reference);
    assert.equal(strays.length, 0, `${strays.length} pixels differ from the area-scaled frame: ${strays.slice(0, 8).join(", ")}`);
});

test("a phone at 3 device pixels to the pixel, both ways up: the whole picture, tapped to start and stop", async () => {
    const phone = await Browser.launch({ scale: 3 });
    try {
        // Sideways first, while the start screen waits; then upright, where the taps come.
        for (const [width, height] of [[844, 390], [390, 844]]) {
            await phone.viewport(width, height, { phone: true });
            if (width > height) {
                await phone.open(base);
                await phone.until("intro && intro.calledRun", 60, "the intro to load");
            }
            // The largest 16:9 box that fits, in whole device pixels, centred.
            const [across, down] = width > height ? [Math.round(height * 3 * 16 / 9), height * 3] : [width * 3, Math.round(width * 3 * 9 / 16)];
            await phone.until(`intro.canvas.width === ${across} && intro.canvas.height === ${down}`, 10,
                              `a canvas of ${across} x ${down} device pixels`);
            const picture = await box("canvas", phone);
            assert.ok(picture.x >= 0 && picture.y >= 0 && picture.x + picture.width <= width && picture.y + picture.height <= height,
                      `the whole picture inside ${width} x ${height}: ${JSON.stringify(picture)}`);
            assert.equal(Math.round(picture.width * 3), across, "one canvas pixel to each device pixel it covers");
        }
        const picture = await box("canvas", phone);
        await phone.until(startScreenUp, 60, "the start screen");
        await phone.tap(picture.x + picture.width / 2, picture.y + picture.height / 2);
        await phone.until("intro.tivrelMusic.source !== null", 10, "the music to start on the tap");
        // The controls rest, and a tap on the picture brings them back.
        await phone.until(`document.body.classList.contains("controls-resting")`, 5, "the controls to rest");
        await phone.evaluate(watchControls);
        await phone.tap(picture.x + picture.width / 2, picture.y + picture.height / 2);
        assert.equal(await phone.evaluate(controlsCame), true, "the controls after a tap");
        // Tapped at once, while they are in sight.
        const stop = await box("#stop", phone);
        await phone.tap(stop.x + stop.width / 2, stop.y + stop.height / 2);
        await phone.until(shown("again"), 5, "the stop and the offer to play again");
        await phone.until("intro.tivrelMusic.ended", 5, "the music to stop");
    } finally {
        await phone.close();
    }
});

test("the page in one file plays opened from disk, asking nothing of any server", async () => {
    await browser.viewport(1024, 576);
    const requests = await requestsDuring(async () => {
        await browser.open(pathToFileURL(join(pageDirectory, "tivrel-intro.html")).href);
        await browser.until(startScreenUp, 60, "the start screen");
        await browser.pressKey("a", "KeyA", 65);
        await browser.until("intro.tivrelMusic.source !== null", 10, "the music to start");
        await sleep(300);
        assert.ok(readCountdown(fontSource, pixel(await introPicture())) > 229952 - 5000, "the countdown running");
    });
    const elsewhere = requests.filter(({ url }) => !/^(file|data|blob):/.test(url));
    assert.deepEqual(elsewhere, [], "nothing asked of a server");
});

test("without WebGL 2 the page says so in plain words and loads nothing more", async () => {
    const { identifier } = await browser.send("Page.addScriptToEvaluateOnNewDocument", {
        source: `const getContext = HTMLCanvasElement.prototype.getContext;
                 HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
                     return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
                 };`,
    });
    try {
        await browser.open(base);
        await browser.until(shown("message"), 10, "the message");
        assert.match(await browser.evaluate("message.textContent"), /cannot show the intro.*Chrome, Edge or Firefox/s);
        assert.equal(await browser.evaluate(`performance.getEntriesByType("resource").some(e => e.name.endsWith(".wasm"))`),
                     false, "the intro's code not loaded");
    } finally {
        await browser.send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
    }
});
