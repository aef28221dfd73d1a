// Headless Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe):
// no WebSocket library and nothing downloaded, only Debian's chromium and Node's own modules.
// Also a static file server for the page on a free local port.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";

const contentTypes = {
    ".html": "text/html",
    ".png": "image/png",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
};

// Serves the files of `root` on 127.0.0.1, and each of `more` ({ "/address": file }) at its
// address; resolves to the server and its base address.
export function servePage(root, more = {}) {
    const server = createServer((request, response) => {
        const path = normalize(decodeURIComponent(new URL(request.url, "http://localhost").pathname));
        const file = more[path] ?? join(root, path === "/" ? "index.html" : path);
        try {
            const body = readFileSync(file);
            response.writeHead(200, { "Content-Type": contentTypes[extname(file)] ?? "application/octet-stream" });
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    return new Promise(resolve => {
        server.listen(0, "127.0.0.1", () => resolve({ server, base: `http://127.0.0.1:${server.address().port}/` }));
    });
}

// The flags that give headless Chromium WebGL 2 on its software renderer as root, with a
// fresh profile and no traffic of its own. `scale` device pixels to the page's pixel: a
// screen's own, which the page measures its canvas in (emulating another scale leaves those
// measurements at the screen's).
function chromiumFlags(profile, scale) {
    return [
        "--headless", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--disable-gpu-sandbox", "--disable-background-networking", "--disable-component-update",
        "--disable-sync", "--no-first-run", "--no-default-browser-check", "--mute-audio",
        "--force-color-profile=srgb", `--force-device-scale-factor=${scale}`, "--window-size=1280,720",
        // A key scrolls a page at once, not over frames that a busy machine may drop.
        "--disable-smooth-scrolling",
        "--autoplay-policy=user-gesture-required", "--disable-renderer-backgrounding",
        "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
        `--user-data-dir=${profile}`, "--remote-debugging-pipe", "about:blank",
    ];
}

export class Browser {
    static async launch({ scale = 1 } = {}) {
        const profile = mkdtempSync(join(tmpdir(), "tivrel-chromium-"));
        const child = spawn("chromium", chromiumFlags(profile, scale), { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
        const browser = new Browser(child, profile);
        const { targetInfos } = await browser.send("Target.getTargets");
        const page = targetInfos.find(target => target.type === "page");
        const { sessionId } = await browser.send("Target.attachToTarget", { targetId: page.targetId, flatten: true });
        browser.sessionId = sessionId;
        await browser.send("Page.enable", {}, sessionId);
        await browser.send("Runtime.enable", {}, sessionId);
        return browser;
    }

    constructor(child, profile) {
        this.child = child;
        this.profile = profile;
        this.nextId = 1;
        this.pending = new Map();
        this.listeners = [];
        // Each frame's page's own JavaScript context, by frame id.
        this.contexts = new Map();
        this.listeners.push(({ method, params }) => {
            if (method === "Runtime.executionContextCreated" && params.context.auxData?.isDefault) {
                this.contexts.set(params.context.auxData.frameId, params.context.id);
            }
        });
        this.stderr = "";
        child.stderr.on("data", chunk => { this.stderr = (this.stderr + chunk).slice(-4000); });
        let buffered = Buffer.alloc(0);
        child.stdio[4].on("data", chunk => {
            buffered = Buffer.concat([buffered, chunk]);
            for (let end; (end = buffered.indexOf(0)) >= 0; buffered = buffered.subarray(end + 1)) {
                this.receive(JSON.parse(buffered.subarray(0, end).toString()));
            }
        });
        this.exited = new Promise(resolve => child.on("exit", resolve));
    }

    receive(message) {
        if (message.id !== undefined) {
            const { resolve, reject } = this.pending.get(message.id);
            this.pending.delete(message.id);
            if (message.error) reject(new Error(`${message.error.message} (${message.error.data ?? ""})`));
            else resolve(message.result);
            return;
        }
        for (const listener of this.listeners) listener(message);
    }

    send(method, params = {}, sessionId = this.sessionId) {
        const id = this.nextId++;
        const message = { id, method, params };
        if (sessionId) message.sessionId = sessionId;
        this.child.stdio[3].write(JSON.stringify(message) + "\0");
        return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
    }

    // Resolves with the first event of that name whose parameters pass the test.
    waitFor(method, test = () => true) {
        return new Promise(resolve => {
            const listener = message => {
                if (message.method !== method || !test(message.params)) return;
                this.listeners.splice(this.listeners.indexOf(listener), 1);
                resolve(message.params);
            };
            this.listeners.push(listener);
        });
    }

    async open(url) {
        const loaded = this.waitFor("Page.loadEventFired");
        await this.send("Page.navigate", { url });
        await loaded;
    }

    // The value of a JavaScript expression in the page (or in the JavaScript context given),
    // awaited when it is a promise.
    async evaluate(expression, contextId = undefined) {
        const { result, exceptionDetails } = await this.send("Runtime.evaluate", {
            expression, awaitPromise: true, returnByValue: true, contextId,
        });
        if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
        return result.value;
    }

    // Polls the expression every 50 ms until it is truthy; fails after `seconds`.
    async until(expression, seconds, what = expression) {
        const deadline = Date.now() + seconds * 1000;
        for (;;) {
            const value = await this.evaluate(expression);
            if (value) return value;
            if (Date.now() > deadline) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
            await new Promise(resolve => setTimeout(resolve, 50));
        }
    }

    // The page in the frame of that name inside the page, to evaluate expressions in and wait
    // on as on the page itself.
    frame(name) {
        const context = async () => {
            const { frameTree } = await this.send("Page.getFrameTree");
            const child = (frameTree.childFrames ?? []).find(({ frame }) => frame.name === name);
            if (!child) throw new Error(`no frame named ${name}`);
            return this.contexts.get(child.frame.id);
        };
        return {
            evaluate: async expression => this.evaluate(expression, await context()),
            until: async (expression, seconds, what = expression) => {
                const deadline = Date.now() + seconds * 1000;
                for (;;) {
                    const value = await this.evaluate(expression, await context()).catch(() => false);
                    if (value) return value;
                    if (Date.now() > deadline) throw new Error(`timed out after ${seconds} s waiting for ${what} in ${name}`);
                    await new Promise(resolve => setTimeout(resolve, 50));
                }
            },
        };
    }

    // A PNG of the page's viewport region at 1:1.
    async screenshot(x, y, width, height) {
        const { data } = await this.send("Page.captureScreenshot", {
            format: "png", clip: { x, y, width, height, scale: 1 }, captureBeyondViewport: false,
        });
        return Buffer.from(data, "base64");
    }

    // The page's viewport in page pixels, on a phone (touch only, no mouse) when asked.
    async viewport(width, height, { phone = false } = {}) {
        await this.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 0, mobile: phone });
        await this.send("Emulation.setTouchEmulationEnabled", { enabled: phone, maxTouchPoints: phone ? 5 : 1 });
    }

    // A finger put down and lifted again (a synthesized tap gesture makes no click here).
    async tap(x, y) {
        await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
        await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }

    async moveMouse(x, y) {
        await this.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    }

    // The mouse moved onto the point and clicked there: a viewer's click, which the browser
    // lets ask for full screen.
    async click(x, y) {
        await this.moveMouse(x, y);
        for (const type of ["mousePressed", "mouseReleased"]) {
            await this.send("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1 });
        }
    }

    // A key pressed and let go as a keyboard does it: a key that types a character sends it,
    // the others go down raw, which is what the browser's own actions (scrolling) answer to.
    async pressKey(key, code, keyCode) {
        const text = key.length === 1 ? key : undefined;
        for (const type of [text ? "keyDown" : "rawKeyDown", "keyUp"]) {
            await this.send("Input.dispatchKeyEvent", {
                type, key, code, text: type === "keyUp" ? undefined : text, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode,
            });
        }
    }

    async close() {
        try {
            await Promise.race([this.send("Browser.close", {}, null), new Promise(r => setTimeout(r, 3000))]);
        } catch {
            // already gone
        }
        const timer = setTimeout(() => this.child.kill("SIGKILL"), 5000);
        await this.exited;
        clearTimeout(timer);
        rmSync(this.profile, { recursive: true, force: true });
    }
}
