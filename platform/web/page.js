// The page around the intro: it makes the canvas and the audio context, waits for the
// viewer's first click or key (browsers play no sound before one), scales the picture by
// whole pixels, offers full screen and, after Escape, playing it again. With ?frame=N it
// shows frame N of the video build's timeline alone, at 1:1 in the top-left corner.
"use strict";

const stage = document.getElementById("stage");
const againButton = document.getElementById("again");
const fullscreenButton = document.getElementById("fullscreen");
const message = document.getElementById("message");
const frameParameter = new URLSearchParams(location.search).get("frame");
const stopAtFrame = frameParameter !== null && /^\d+$/.test(frameParameter) ? Number(frameParameter) : undefined;
const fixedClock = stopAtFrame !== undefined;
const audioContext = fixedClock ? null : new AudioContext();

let intro = null;  // the module of the run on screen

// The intro sizes its canvas when it opens its window.
function scalePicture(canvas) {
    if (fixedClock) return;
    const { width, height } = canvas;
    const scale = Math.max(1, Math.floor(Math.min(innerWidth / width, innerHeight / height)));
    canvas.style.width = width * scale + "px";
    canvas.style.height = height * scale + "px";
}

function showError(text) {
    message.textContent += text + "\n";
    message.hidden = false;
    console.error(text);
}

// Each run is a fresh instance of the intro on a fresh canvas, so a second run starts from
// the same state as the first.
function play(viewerStarted) {
    againButton.hidden = true;
    const canvas = document.createElement("canvas");
    canvas.id = "canvas";
    stage.replaceChildren(canvas);
    // The object becomes the intro's module: it reads these and is told through it.
    intro = {
        canvas,
        audioContext,
        stopAtFrame,
        viewerStarted,
        decodedMusic: intro?.tivrelMusic?.buffer,
        printErr: showError,
        postRun: () => scalePicture(canvas),
        onIntroEnded: () => { againButton.hidden = false; },
    };
    createTivrelIntro(intro);
}

function startByViewer() {
    if (!intro || intro.viewerStarted) return;
    audioContext.resume();
    intro.viewerStarted = true;
}

function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
}

if (fixedClock) document.body.classList.add("frame");
addEventListener("resize", () => { if (intro) scalePicture(intro.canvas); });
fullscreenButton.addEventListener("click", event => {
    event.stopPropagation();
    toggleFullscreen();
    fullscreenButton.blur();
});
againButton.addEventListener("click", event => {
    event.stopPropagation();
    againButton.blur();
    audioContext.resume();
    play(true);
});
stage.addEventListener("click", startByViewer);
addEventListener("keydown", event => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === "f" || event.key === "F") {
        toggleFullscreen();
    } else if (event.key !== "Escape") {
        startByViewer();
    }
});
play(false);
