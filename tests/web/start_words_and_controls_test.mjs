// What the page says and shows around the picture, for the viewer's hands: the start screen's
// words on a touch screen and with a keyboard, and the controls, which never cover the
// picture: in a bar beside or under it where the page leaves room, else only after a tap or a
// click, going again a moment later.
//   node --test tests/web/start_words_and_controls_test.mjs    with TIVREL_PAGE set
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { Browser, servePage } from "./browser.mjs";
import { differenceFromText } from "./font_text.mjs";
import { controlsCame, controlsInSight, startScreenUp, watchControls } from "./page_controls.mjs";
import { decodePng } from "./png.mjs";

const fontSource = fileURLToPath(new URL("../../platform/builtin_font.cpp", import.meta.url));
const pageDirectory = process.env.TIVREL_PAGE;
assert.ok(pageDirectory, "set TIVREL_PAGE");

let server;
let base;
before(async () => {
    ({ server, base } = await servePage(pageDirectory));
});
after(() => server?.close());

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const rect = (browser, selector) => browser.evaluate(
    `(({x, y, width, height}) => ({x, y, width, height}))(document.querySelector("${selector}").getBoundingClientRect())`);
const inSight = browser => browser.evaluate(controlsInSight);
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The start screen's words, read at 1:1 off the screen: the prompt (which blinks) at scale 3
// from line 330, and the hints at the foot of the picture.
const words = [
    {
        hands: "a keyboard and a mouse", phone: false,
        prompt: "Click or press a key", hints: [{ text: "F: full screen    Escape: stop", scale: 1, y: 520 }],
    },
    {
        hands: "a touch screen alone", phone: true,
        prompt: "Tap to start", hints: [{ text: "Tap while it plays for the controls", scale: 2, y: 500 }],
    },
];

test("the start screen asks for a tap on a touch screen and for a key with a keyboard, with the hints that fit", async () => {
    const browser = await Browser.launch();
    try {
        for (const { hands, phone, prompt, hints } of words) {
            await browser.viewport(1024, 576, { phone });
            await browser.open(base);
            await browser.until(startScreenUp, 60, "the start screen");
            const screen = async () => {
                const picture = decodePng(await browser.screenshot(0, 0, 1024, 576));
                return (x, y) => [...picture.pixels.subarray((y * 1024 + x) * 4, (y * 1024 + x) * 4 + 3)];
            };
            // The prompt blinks twice a second: wait for it to be on.
            let at;
            for (let tries = 0; tries < 40; ++tries) {
                at = await screen();
                if (differenceFromText(fontSource, at, 1024, 320, 400, [{ text: prompt, scale: 3, y: 330 }]) === null) break;
                await sleep(100);
            }
            assert.equal(differenceFromText(fontSource, at, 1024, 320, 400, [{ text: prompt, scale: 3, y: 330 }]), null,
                         `${hands}: "${prompt}"`);
            assert.equal(differenceFromText(fontSource, at, 1024, 440, 576, hints), null,
                         `${hands}: the hints ${hints.map(hint => `"${hint.text}"`).join(", ")} alone`);
        }
    } finally {
        await browser.close();
    }
});

// Window or screen sizes, in page pixels, and where the controls go there: "under" or
// "beside" the picture, in the bar the page leaves, or "over" it when it fills the page.
const places = [
    { size: [1920, 1080], scale: 1, phone: false, place: "over" },
    { size: [844, 390], scale: 3, phone: true, place: "over" },
    { size: [1280, 900], scale: 1, phone: false, place: "under" },
    { size: [1600, 720], scale: 1, phone: false, place: "beside" },
];

test("the controls never cover the picture: beside it where there is room, else only after a tap", async () => {
    for (const { size: [width, height], scale, phone, place } of places) {
        const where = `${width} x ${height}`;
        const browser = await Browser.launch({ scale });
        try {
            await browser.viewport(width, height, { phone });
            await browser.open(base);
            await browser.until(startScreenUp, 60, "the start screen");
            assert.equal(await browser.evaluate(`document.querySelector(".controls").dataset.place`), place, where);
            const picture = await rect(browser, "#picture");
            const centre = [picture.x + picture.width / 2, picture.y + picture.height / 2];
            // Where they cover nothing they are there from the start and come with the mouse.
            const offThePicture = async moment => {
                const controls = await rect(browser, ".controls");
                assert.ok(controls.x >= 0 && controls.y >= 0 && controls.x + controls.width <= width && controls.y + controls.height <= height,
                          `${where}, ${moment}: the controls on the page, at ${JSON.stringify(controls)}`);
                assert.ok(!(await inSight(browser)) || !overlap(controls, picture),
                          `${where}, ${moment}: the controls ${JSON.stringify(controls)} over the picture ${JSON.stringify(picture)}`);
            };
            await offThePicture("on the start screen");
            if (!phone) {
                await browser.moveMouse(...centre);
                await sleep(200);
                await offThePicture("after the mouse moved");
            }
            if (place === "over") {
                assert.equal(await inSight(browser), false, `${where}: nothing over the picture until a tap`);
                await browser.evaluate(watchControls);
                if (phone) await browser.tap(...centre);
                else await browser.click(...centre);
                assert.equal(await browser.evaluate(controlsCame), true, `${where}: the controls after the tap that starts it`);
                await browser.until("intro.tivrelMusic.source !== null", 10, "the intro to start");
                await browser.until(`getComputedStyle(document.querySelector(".controls")).visibility === "hidden"`, 5,
                                    "the controls to go again");
                if (!phone) {
                    await browser.moveMouse(centre[0] + 50, centre[1]);
                    await sleep(200);
                    assert.equal(await inSight(browser), false, `${where}: the mouse alone brings nothing over the picture`);
                }
            } else {
                assert.equal(await inSight(browser), true, `${where}: the controls in their bar`);
                // Playing, with the stop among them and so wider, they still keep off it.
                await browser.pressKey("a", "KeyA", 65);
                await browser.until("intro.tivrelMusic.source !== null", 10, "the intro to start");
                await offThePicture("while it plays");
            }
        } finally {
            await browser.close();
        }
    }
});
