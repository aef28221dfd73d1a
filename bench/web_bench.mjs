// The page's budgets in Debian's headless Chromium on its software WebGL 2: the size of the
// served page and of the page in one file, how soon the loading bar is painted, the time from
// the viewer's key to the first frame on screen, the cost of scaling the picture to fill the
// window, the pace of a whole viewed run, the frame benchmark's page (bench_frame built
// for the browser) with the picture 1:1 and scaled to 1920 x 1080, and Lighthouse's figures
// for the page (web_lighthouse.mjs, installed from npm beside the build on first use).
// Prints figures; passes or fails nothing.
//   node bench/web_bench.mjs PAGE_DIRECTORY BENCH_PAGE_DIRECTORY
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { Browser, servePage } from "../tests/web/browser.mjs";
import { startScreenUp } from "../tests/web/page_controls.mjs";
import { lighthouseFigures } from "./web_lighthouse.mjs";

const [pageDirectory, benchDirectory] = process.argv.slice(2);
const startRuns = 11;
const oneFile = "tivrel-intro.html";

function pageFiles() {
    const sizes = readdirSync(pageDirectory)
        .filter(name => name !== oneFile && statSync(join(pageDirectory, name)).isFile())
        .map(name => [name, statSync(join(pageDirectory, name)).size]);
    const total = sizes.reduce((sum, [, size]) => sum + size, 0);
    console.log(`served page: ${(total / 1e6).toFixed(3)} MB in all (${sizes.map(([n, s]) => `${n} ${s}`).join(", ")})`);
    console.log(`page in one file: ${(statSync(join(pageDirectory, oneFile)).size / 1e6).toFixed(3)} MB`);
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

// Milliseconds from the start of the navigation to the first paint, which shows the loading
// bar: it stands in the page's markup, ahead of every script.
async function loadingBarPainted(browser, base) {
    const times = [];
    for (let run = 0; run < startRuns; ++run) {
        await browser.open(base);
        times.push(await browser.until(`performance.getEntriesByName("first-contentful-paint")[0]?.startTime`, 10));
    }
    console.log(`loading bar painted after navigation: median ${median(times).toFixed(0)} ms, ` +
                `slowest ${Math.max(...times).toFixed(0)} ms of ${startRuns}`);
}

// The pass that shows the frame on the canvas, alone: drawn again and again from the frame
// on screen, with one one-pixel read at the end (the round trip to the GPU process), against
// the same with one pass, so that the difference per pass is the pass's own cost. The same
// for the least any pass over the canvas costs: one triangle of one colour over all of it.
const passMs = `(() => {
    const gl = intro.canvas.getContext("webgl2");
    const shader = (type, source) => {
        const compiled = gl.createShader(type);
        gl.shaderSource(compiled, "#version 300 es\\nprecision highp float;\\n" + source);
        gl.compileShader(compiled);
        return compiled;
    };
    const fill = gl.createProgram();
    gl.attachShader(fill, shader(gl.VERTEX_SHADER,
        "void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0); }"));
    gl.attachShader(fill, shader(gl.FRAGMENT_SHADER, "out vec4 color; void main() { color = vec4(0.5, 0.5, 0.5, 1.0); }"));
    gl.linkProgram(fill);
    const vertexArray = gl.createVertexArray();
    const fillCanvas = () => {
        gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, null);
        gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
        gl.disable(gl.BLEND);
        gl.useProgram(fill);
        gl.bindVertexArray(vertexArray);
        gl.drawArrays(gl.TRIANGLES, 0, 3);
    };
    const pixel = new Uint8Array(4);
    const median = values => values.sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
    const perPass = draw => {
        const timed = passes => {
            const start = performance.now();
            for (let i = 0; i < passes; ++i) draw();
            gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
            return performance.now() - start;
        };
        const one = [], many = [];
        for (let run = 0; run < 9; ++run) {
            one.push(timed(1));
            many.push(timed(31));
        }
        return (median(many) - median(one)) / 30;
    };
    // The fill last: it leaves its own state behind, which the page reloaded next forgets.
    const pass = perPass(() => intro._showPictureAgain());
    return [pass, perPass(fillCanvas)];
})()`;

async function scalingPass(browser, base) {
    const figures = [];
    for (const [width, height] of [[1024, 576], [1920, 1080], [800, 450]]) {
        await browser.viewport(width, height);
        await browser.open(base);
        // Once the start screen is on the canvas: the intro starts in steps after its code runs.
        await browser.until(`${startScreenUp} && intro.canvas.width === ${width}`, 60);
        await browser.evaluate("new Promise(shown => requestAnimationFrame(() => requestAnimationFrame(shown)))");
        const [pass, fill] = await browser.evaluate(passMs);
        figures.push(`${width} x ${height} ${pass.toFixed(2)} ms (one colour over the canvas ${fill.toFixed(2)} ms)`);
    }
    console.log(`showing the frame alone, per pass: ${figures.join(", ")} ` +
                `(1:1 is a copy; 1920 x 1080 is scaled up, 800 x 450 down)`);
}

async function startTimes(browser, base, waitForDecode) {
    const times = [];
    for (let run = 0; run < startRuns; ++run) {
        await browser.open(base);
        // The start screen up, with the music decoded or as the start screen appears (the
        // intro's frames begun, the start screen first).
        await browser.until(waitForDecode ? startScreenUp : "intro && loading.hidden", 60);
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
    await browser.until(startScreenUp, 60);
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

async function frameBench(browser, base, [width, height]) {
    const lines = [];
    const finished = new Promise(resolve => {
        browser.listeners.push(message => {
            if (message.method !== "Runtime.consoleAPICalled") return;
            const line = message.params.args.map(arg => arg.value).join(" ");
            lines.push(line);
            if (line.includes("most draw calls")) resolve();
        });
    });
    await browser.send("Page.navigate", { url: `${base}?width=${width}&height=${height}` });
    await finished;
    console.log(`frame benchmark in the page, the picture shown at ${width} x ${height}:\n${lines.join("\n")}`);
}

pageFiles();
const { server, base } = await servePage(pageDirectory);
const bench = await servePage(benchDirectory);
const browser = await Browser.launch();
try {
    await loadingBarPainted(browser, base);
    await scalingPass(browser, base);
    for (const [width, height] of [[1024, 576], [1920, 1080]]) {
        await browser.viewport(width, height);
        const decoded = await startTimes(browser, base, true);
        console.log(`key to first frame at ${width} x ${height}, music decoded: median ${median(decoded).toFixed(0)} ms, ` +
                    `slowest ${Math.max(...decoded).toFixed(0)} ms of ${startRuns}`);
    }
    // The rest as on a 1080p screen, the picture scaled to fill it.
    const early = await startTimes(browser, base, false);
    console.log(`key to first frame, pressed as the start screen appears: median ${median(early).toFixed(0)} ms, ` +
                `slowest ${Math.max(...early).toFixed(0)} ms of ${startRuns} (the browser's decode of the music)`);
    await viewedRun(browser, base);
    await frameBench(browser, bench.base, [1024, 576]);
    await frameBench(browser, bench.base, [1920, 1080]);
} finally {
    await browser.close();
    server.close();
    bench.server.close();
}
await lighthouseFigures(pageDirectory, join(pageDirectory, "..", "lighthouse"));
