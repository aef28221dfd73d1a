// Expressions about the page's controls, for the tests to evaluate in the page.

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
