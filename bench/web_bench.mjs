// The page's budgets in Debian's headless Chromium on its software WebGL 2: the size of the
// page's files, the time from the viewer's key to the first frame on screen, the pace of a
// whole viewed run, and the frame benchmark's page (bench_frame built for the browser).
// Prints figures; passes or fails nothing.
//   node bench/web_bench.mjs PAGE_DIRECTORY BENCH_PAGE_DIRECTORY
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { Browser, servePage } from "../tests/web/browser.mjs";

const [pageDirectory, benchDirectory] = process.argv.slice(2);
const startRuns = 5;

function pageFiles() {
    const files = readdirSync(pageDirectory).filter(name => statSync(join(pageDirectory, name)).isFile());
    const sizes = files.map(name => [name, statSync(join(pageDirectory, name)).size]);
    const total = sizes.reduce((sum, [, size]) => sum + size, 0);
    console.log(`page files: ${(total / 1e6).toFixed(3)} MB in all (${sizes.map(([n, s]) => `${n} ${s}`).join(", ")})`);
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

// Milliseconds from the key's event to the animation frame after the one that drew the
// intro's first frame (its music starts in the same callback), so the figure holds the frame
// and may be up to one display frame long.
const firstFrameAfterKey = `new Promise(resolve => {
    addEventListener("keydown", () => {
        const pressed = performance.now();
        const poll = () => requestAnimationFrame(() => {
            if (intro.tivrelMusic.source) requestAnimationFrame(() => resolve(performance.now() - pressed));
            else poll();
        });
        poll();
    }, { once: true });
})`;

async function startTimes(browser, base, waitForDecode) {
    const times = [];
    for (let run = 0; run < startRuns; ++run) {
        await browser.open(base);
        await browser.until(waitForDecode ? "intro && intro.tivrelMusic && intro.tivrelMusic.settled"
                                          : "intro && intro.tivrelMusic", 60);
        await browser.evaluate(`window.firstFrame = ${firstFrameAfterKey}; true`);
        await browser.pressKey("a", "KeyA", 65);
        times.push(await browser.evaluate("window.firstFrame"));
    }
    return times;
}

// The intro as a viewer sees it, the whole timeline long: the time between animation frames
// as the page gets them (a frame that takes longer than a display frame stretches its
// interval), with the timeline's position read from the music's clock.
const recordIntervals = `(() => {
    window.intervals = [];
    let last = null;
    const tick = time => {
        if (last !== null) intervals.push([intro.tivrelMusic.clock.lastMs, time - last]);
        last = time;
        requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    return true;
})()`;

async function viewedRun(browser, base) {
    await browser.open(base);
    await browser.until("intro && intro.tivrelMusic && intro.tivrelMusic.settled", 60);
    await browser.pressKey("a", "KeyA", 65);
    await browser.until("intro.tivrelMusic.clock", 10);
    await browser.evaluate(recordIntervals);
    await browser.until("intro.tivrelMusic.clock.lastMs > 230000", 400, "the end of the timeline");
    const intervals = await browser.evaluate("intervals");
    const all = intervals.map(([, ms]) => ms);
    const peak = intervals.filter(([at]) => at >= 60000 && at < 75000).map(([, ms]) => ms);
    const late = all.filter(ms => ms > 20).length;
    console.log(`viewed run, ${all.length} animation frames over the timeline: interval median ` +
                `${median(all).toFixed(1)} ms, slowest ${Math.max(...all).toFixed(1)} ms, ` +
                `${late} longer than 20 ms; 60 s to 75 s (the folded logo and the most stars): ` +
                `median ${median(peak).toFixed(1)} ms, slowest ${Math.max(...peak).toFixed(1)} ms`);
}

async function frameBench(browser, base) {
    const lines = [];
    const finished = new Promise(resolve => {
        browser.listeners.push(message => {
            if (message.method !== "Runtime.consoleAPICalled") return;
            const line = message.params.args.map(arg => arg.value).join(" ");
            lines.push(line);
            if (line.includes("most draw calls")) resolve();
        });
    });
    await browser.send("Page.navigate", { url: base });
    await finished;
    console.log(`frame benchmark in the page:\n${lines.join("\n")}`);
}

pageFiles();
const { server, base } = await servePage(pageDirectory);
const bench = await servePage(benchDirectory);
const browser = await Browser.launch();
try {
    const decoded = await startTimes(browser, base, true);
    console.log(`key to first frame, music decoded: median ${median(decoded).toFixed(0)} ms, ` +
                `slowest ${Math.max(...decoded).toFixed(0)} ms of ${startRuns}`);
    const early = await startTimes(browser, base, false);
    console.log(`key to first frame, pressed as the start screen appears: median ${median(early).toFixed(0)} ms, ` +
                `slowest ${Math.max(...early).toFixed(0)} ms of ${startRuns} (the browser's decode of the music)`);
    await viewedRun(browser, base);
    await frameBench(browser, bench.base);
} finally {
    await browser.close();
    server.close();
    bench.server.close();
}
