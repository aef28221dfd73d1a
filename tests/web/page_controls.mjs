// Expressions about the page's state and its controls, for the tests to evaluate in the page.

// The start screen is up: the intro has started and its music is decoded, so that a tap, a
// click or a key starts it at once. (The music may be decoded before the intro has started.)
export const startScreenUp = "intro && intro.tivrelMusic && intro.tivrelMusic.settled && loading.hidden";

export const controlsInSight = `getComputedStyle(document.querySelector(".controls")).visibility === "visible"`;

// Evaluated before a tap or a click, then `controlsCame` resolves to whether the controls came
// within five seconds. Noted by the page as it happens: on a busy machine the intro's frames
// may hold the page up for longer than the controls stay.
export const watchControls = `window.controlsComing = new Promise(resolve => {
    new MutationObserver(() => {
        if (!document.body.classList.contains("controls-resting")) resolve(true);
    }).observe(document.body, { attributes: true, attributeFilter: ["class"] });
    setTimeout(resolve, 5000, false);
}); true`;
export const controlsCame = "controlsComing";
