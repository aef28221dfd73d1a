// The page around the intro. It loads the intro's code with a progress bar, makes the canvas
// and the audio context, and waits for the viewer's first tap, click or key (browsers play no
// sound before one). It sizes the canvas to the largest 16:9 box that fits, in device pixels,
// offers full screen, a stop and playing it again, and keeps the controls off the picture and
// the cursor out of sight while the intro plays. The same page works embedded in another
// page's frame. With ?frame=N it shows frame N of the video build's timeline alone, at 1:1 in
// the top-left corner.
"use strict";

const picture = document.getElementById("picture");
const loading = document.getElementById("loading");
const progressBar = document.querySelector("#progress > div");
const stopButton = document.getElementById("stop");
const againButton = document.getElementById("again");
const replayButton = document.getElementById("replay");
const fullscreenButton = document.getElementById("fullscreen");
const ownPageLink = document.getElementById("own-page");
const controls = document.querySelector(".controls");
const message = document.getElementById("message");

// The controls and the cursor go out of sight this long after the pointer last moved.
const restAfterMs = 2000;
// Between the controls and the edges of the page or the picture, in page pixels.
const controlsMargin = 12;
// The rate the music is decoded and played at, a usual rate of sound outputs. The browser's
// decoder resamples the music to it with its best resampler, and the output to the
// speakers' own rate where that differs.
const musicSampleRate = 48000;

// The intro's picture as its own code has it, written into the page's style by the build.
const screenFact = name => Number(getComputedStyle(document.documentElement).getPropertyValue(name));
const introSize = [screenFact("--intro-width"), screenFact("--intro-height")];

let intro = null;  // the module of the run on screen
let musicDecoder = null;  // an offline context: decoding needs no sound output
let audioContext = null;  // made on the viewer's first start
let introCode = null;  // the compiled code, which every run instantiates anew
let pictureSize = introSize;  // the canvas's, in device pixels
const restTimers = { cursor: 0, controls: 0 };
let leavingFullscreen = false;  // the page itself leaves full screen, not the viewer's Escape

function say(text) {
    message.textContent = text;
    message.hidden = false;
    loading.hidden = true;
}

function showError(text) {
    say(message.hidden ? text : message.textContent + "\n" + text);
    console.error(text);
}

// The frame number asked for with ?frame=N, null for the intro as a viewer watches it, or
// undefined when the value is no frame number.
function frameAskedFor() {
    const value = new URLSearchParams(location.search).get("frame");
    if (value === null) return null;
    return /^\d{1,9}$/.test(value) ? Number(value) : undefined;
}

// What the viewer can start and stop the intro with, for the start screen's words: a touch
// screen, a keyboard (assumed wherever there is more than a touch screen), or both.
function viewerInputs() {
    const touch = matchMedia("(any-pointer: coarse)").matches;
    const keyboard = !touch || matchMedia("(any-pointer: fine)").matches;
    return { touch, keyboard };
}

// The first WebGL context a browser makes starts its graphics process's drawing, which can
// take a second on a slow machine, all of it spent waiting by the thread that asked and by
// anything else of the page's that needs the graphics process meanwhile. A worker asks first,
// from the page's first moment, so that the page's own thread does not wait; its contexts
// then come at once. Where a worker cannot make one, the page's first context waits as it
// would have anyway.
function warmUpGraphics() {
    return new Promise(resolve => {
        const source = `new OffscreenCanvas(1, 1).getContext("webgl2")?.getExtension("WEBGL_lose_context")?.loseContext();
                        postMessage(null);`;
        try {
            const address = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
            const worker = new Worker(address);
            URL.revokeObjectURL(address);
            worker.onmessage = worker.onerror = () => {
                worker.terminate();
                resolve();
            };
        } catch {
            resolve();
        }
    });
}

// A run's canvas, with its WebGL 2 context made here, where the page chooses when: the intro
// asks for a context with the same attributes (platform/web/window.cpp: opaque,
// single-sampled, no depth or stencil), and the browser hands it the one already made. Making
// one waits for the graphics process, which a moment after is busy drawing the page's last
// changes: the first run's is made as soon as the graphics process is warm, while the
// intro's code still loads.
function canvasWithContext() {
    const canvas = document.createElement("canvas");
    canvas.id = "canvas";
    canvas.getContext("webgl2",
                      { alpha: false, depth: false, stencil: false, antialias: false, preserveDrawingBuffer: false });
    return canvas;
}

// The intro's code, compiled as it arrives: from the server beside the page, or from the page
// itself where everything is in one file (tivrel-intro.html). The bar shows the bytes
// received against the total.
async function loadIntroCode() {
    const inline = document.getElementById("intro-code");
    const response = await fetch(inline ? "data:application/wasm;base64," + inline.textContent : "tivrel-intro.wasm");
    if (!response.ok) throw new Error(`the intro's code did not load (${response.status} ${response.statusText})`);
    const total = inline ? inline.textContent.length * 3 / 4 : Number(response.headers.get("Content-Length"));
    let received = 0;
    const counted = response.body.pipeThrough(new TransformStream({
        transform(chunk, controller) {
            received += chunk.byteLength;
            if (total > 0) progressBar.style.width = Math.min(100, 100 * received / total) + "%";
            controller.enqueue(chunk);
        },
    }));
    return WebAssembly.compileStreaming(new Response(counted, { headers: { "Content-Type": "application/wasm" } }));
}

// The picture fills the largest 16:9 box that fits the page, counted in device pixels (a
// phone 390 pixels wide at 3 device pixels to the pixel has 1170 across), centred on whole
// device pixels. The canvas holds exactly the device pixels it covers, so that the browser
// shows it without resampling; the intro scales its frame to fill it. A resize clears the
// canvas, so the frame on it is drawn again at once.
function fitPicture(pageWidth, pageHeight) {
    const wide = pageWidth * 9 > pageHeight * 16;
    const width = wide ? Math.round(pageHeight * 16 / 9) : pageWidth;
    const height = wide ? pageHeight : Math.round(pageWidth * 9 / 16);
    const place = (name, devicePixels) => { picture.style[name] = devicePixels / devicePixelRatio + "px"; };
    place("left", Math.floor((pageWidth - width) / 2));
    place("top", Math.floor((pageHeight - height) / 2));
    place("width", width);
    place("height", height);
    pictureSize = [width, height];
    placeControls();
    const canvas = intro?.canvas;
    if (!canvas || canvas.width === width && canvas.height === height) return;
    [canvas.width, canvas.height] = pictureSize;
    if (intro.calledRun) intro._showPictureAgain();
}

// The page's size in device pixels, as the browser counts them where it can tell. Resolves
// once the picture has its first size: the intro's first frame is drawn at the size it is
// shown at, not drawn again at once when the canvas takes that size.
function followPageSize() {
    const stage = document.getElementById("stage");
    return new Promise(sized => {
        const observer = new ResizeObserver(([entry]) => {
            const [size] = entry.devicePixelContentBoxSize ?? [];
            if (size) fitPicture(size.inlineSize, size.blockSize);
            else fitPicture(Math.round(entry.contentRect.width * devicePixelRatio),
                            Math.round(entry.contentRect.height * devicePixelRatio));
            sized();
        });
        try {
            observer.observe(stage, { box: "device-pixel-content-box" });
        } catch {
            observer.observe(stage);
        }
    });
}

// The page's states: "waiting" (the start screen), "playing" (until the intro stops, also
// while the credits stand) and "stopped" (the last picture stays).
function setState(state) {
    document.body.dataset.state = state;
    stopButton.hidden = state !== "playing";
    againButton.hidden = state === "waiting";
    replayButton.hidden = true;
    wake("cursor");
    // The buttons offered change, and with them the room they need.
    placeControls();
}

// The controls never cover the picture where the page leaves room for them: they stand in
// the bar under it or, failing that, beside it, and come with the mouse or a tap. Where the
// picture fills the page (a window or a screen of 16:9, a phone on its side) they come over
// the picture only when the viewer taps or clicks, and go again.
function placeControls() {
    const page = [innerWidth, innerHeight];
    const shown = picture.getBoundingClientRect();
    const fits = place => {
        controls.dataset.place = place;
        // Measured from the page's corner, where nothing squeezes them.
        Object.assign(controls.style, { left: "0px", top: "0px" });
        const { width, height } = controls.getBoundingClientRect();
        const room = place === "under" ? [page[0], page[1] - shown.bottom] : [page[0] - shown.right, page[1]];
        if (width + 2 * controlsMargin > room[0] || height + 2 * controlsMargin > room[1]) return false;
        const [left, top] = place === "under"
            ? [(page[0] - width) / 2, shown.bottom + (room[1] - height) / 2]
            : [shown.right + (room[0] - width) / 2, Math.min(shown.bottom, page[1] - controlsMargin) - height];
        Object.assign(controls.style, { left: left + "px", top: top + "px" });
        return true;
    };
    const before = controls.dataset.place;
    if (fits("under") || fits("beside")) {
        wake("controls");
        return;
    }
    controls.dataset.place = "over";
    Object.assign(controls.style, { left: "", top: "" });
    if (before !== "over") document.body.classList.add("controls-resting");
}

// Brings the cursor or the controls back in sight, until they rest again a while later: the
// cursor while the intro plays, the controls over the picture always.
function wake(what) {
    clearTimeout(restTimers[what]);
    document.body.classList.remove(what + "-resting");
    const rests = document.body.dataset.state === "playing" || what === "controls" && controls.dataset.place === "over";
    if (rests) restTimers[what] = setTimeout(() => document.body.classList.add(what + "-resting"), restAfterMs);
}

// Each run is a fresh instance of the intro on a fresh canvas, so a second run starts from
// the same state as the first.
function play({ canvas = canvasWithContext(), stillFrame = null, viewerStarted = false } = {}) {
    picture.querySelector("canvas")?.remove();
    picture.prepend(canvas);
    [canvas.width, canvas.height] = pictureSize;
    const inputs = viewerInputs();
    // The object becomes the intro's module: it reads these and is told through it.
    intro = {
        canvas,
        musicDecoder,
        audioContext,
        stopAtFrame: stillFrame ?? undefined,
        viewerStarted,
        touchScreen: inputs.touch,
        keyboard: inputs.keyboard,
        fullscreen: document.fullscreenEnabled,
        decodedMusic: intro?.tivrelMusic?.buffer,
        printErr: showError,
        instantiateWasm(imports, receive) {
            WebAssembly.instantiate(introCode, imports).then(instance => receive(instance, introCode));
            return {};
        },
        onFramesBegin: () => { loading.hidden = true; },
        // A run replaced by the next one still tells of its end.
        onIntroEnded: () => { if (intro === run) setState("stopped"); },
        onMusicEnded: () => {
            if (intro !== run) return;
            againButton.hidden = true;
            replayButton.hidden = false;
        },
    };
    const run = intro;
    setState(viewerStarted ? "playing" : "waiting");
    createTivrelIntro(intro);
}

// Made on the viewer's first start, in the gesture that lets it sound: making one can hold
// the page up for a third of a second, which loading the page must not.
function soundOn() {
    audioContext ??= new AudioContext({ sampleRate: musicSampleRate });
    intro.audioContext = audioContext;
    audioContext.resume();
}

function startByViewer() {
    if (!intro || intro.viewerStarted) return;
    soundOn();
    intro.viewerStarted = true;
    setState("playing");
}

function playAgain(event) {
    event.stopPropagation();
    event.currentTarget.blur();
    if (document.body.dataset.state === "playing") intro._pressEscape();
    play({ viewerStarted: true });
    soundOn();
}

function toggleFullscreen() {
    if (document.fullscreenElement) {
        leavingFullscreen = true;
        document.exitFullscreen();
    } else {
        document.documentElement.requestFullscreen().catch(() => {});
    }
}

// In another page's frame that does not let it go full screen, the page offers itself in a
// tab of its own instead, where it can.
function offerFullscreen() {
    fullscreenButton.hidden = !document.fullscreenEnabled;
    ownPageLink.hidden = document.fullscreenEnabled || window.top === window;
    ownPageLink.href = location.href;
}

function listenToViewer() {
    offerFullscreen();
    fullscreenButton.addEventListener("click", event => {
        event.stopPropagation();
        toggleFullscreen();
        fullscreenButton.blur();
    });
    // The button says what it does now. Escape leaves full screen before the page sees the
    // key, so leaving it otherwise than by the page's own button or F is the viewer's Escape.
    document.addEventListener("fullscreenchange", () => {
        fullscreenButton.textContent = document.fullscreenElement ? "Leave full screen" : "Full screen";
        if (!document.fullscreenElement && !leavingFullscreen && document.body.dataset.state === "playing") {
            intro._pressEscape();
        }
        leavingFullscreen = false;
    });
    stopButton.addEventListener("click", event => {
        event.stopPropagation();
        intro._pressEscape();
    });
    againButton.addEventListener("click", playAgain);
    replayButton.addEventListener("click", playAgain);
    // A tap or click starts the intro. The mouse brings the cursor back, and the controls
    // where they stand off the picture; a tap or a click brings both.
    picture.addEventListener("click", startByViewer);
    addEventListener("pointermove", () => {
        wake("cursor");
        if (controls.dataset.place !== "over") wake("controls");
    });
    addEventListener("pointerdown", () => {
        wake("cursor");
        wake("controls");
    });
    addEventListener("keydown", event => {
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        if (event.key === "f" || event.key === "F") {
            toggleFullscreen();
        } else if (event.key !== "Escape") {
            startByViewer();
        }
    });
}

// Resolves once the loading bar is on the screen, or after three seconds where the browser
// does not report its paints (or paints nothing yet, in a tab out of sight). Until then
// nothing else starts: the test for WebGL 2 makes a context and the intro's code is compiled
// as it arrives, and either can hold the first paint back for most of a second on a busy
// machine.
function loadingBarShown() {
    return new Promise(resolve => {
        setTimeout(resolve, 3000);
        try {
            new PerformanceObserver(list => {
                if (list.getEntriesByName("first-contentful-paint").length > 0) resolve();
            }).observe({ type: "paint", buffered: true });
        } catch {
            // No paint timing in this browser: the three seconds it is.
        }
    });
}

async function start() {
    const stillFrame = frameAskedFor();
    if (stillFrame === undefined) {
        say(`"${new URLSearchParams(location.search).get("frame")}" is not a frame number: ` +
            "?frame= takes a whole number of frames from the start, such as ?frame=600.");
        return;
    }
    const graphicsWarm = warmUpGraphics();
    await loadingBarShown();
    await graphicsWarm;
    const canvas = canvasWithContext();
    if (!canvas.getContext("webgl2")) {
        say("This browser cannot show the intro: the intro needs WebGL 2, and this browser does not " +
            "offer it here. A current Chrome, Edge or Firefox shows it.");
        return;
    }
    try {
        introCode = await loadIntroCode();
    } catch (error) {
        say(location.protocol === "file:"
            ? "Opened from a file, this page cannot load the intro beside it. Open tivrel-intro.html " +
              "instead: the whole intro in one file."
            : `The intro could not be loaded: ${error.message}. Reloading the page may help.`);
        return;
    }
    if (stillFrame !== null) {
        document.body.classList.add("frame");
        play({ canvas, stillFrame });
        return;
    }
    musicDecoder = new OfflineAudioContext(1, 1, musicSampleRate);
    await followPageSize();
    listenToViewer();
    play({ canvas });
}

start();
