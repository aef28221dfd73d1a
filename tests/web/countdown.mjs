// Reads the countdown off a picture of the intro: eight hexadecimal digits of the built-in
// font at scale 5, their cells 40 x 80 pixels from (352, 350). The digits' shapes come from
// the font's own source, so the reading knows nothing of how the intro draws them.
import { fontPictures } from "./font_text.mjs";

const digits = "0123456789ABCDEF";

// The countdown's value, or null when some cell shows no digit. `at(x, y)` gives the RGB of
// an intro pixel. A set font pixel is pure white; stars behind the clear ones may be anything,
// so a digit matches when all its set pixels are white and the fewest others are.
export function readCountdown(fontSource, at) {
    const pictures = fontPictures(fontSource);
    let text = "";
    for (let cell = 0; cell < 8; ++cell) {
        let best = null;
        let bestStray = Infinity;
        for (const digit of digits) {
            const rows = pictures.get(digit);
            let fits = true;
            let stray = 0;
            for (let row = 0; row < 16 && fits; ++row) {
                for (let column = 0; column < 8; ++column) {
                    const [r, g, b] = at(352 + cell * 40 + column * 5 + 2, 350 + row * 5 + 2);
                    const white = r === 255 && g === 255 && b === 255;
                    if (rows[row][column] === "#" && !white) fits = false;
                    if (rows[row][column] === "." && white) ++stray;
                }
            }
            if (fits && stray < bestStray) [best, bestStray] = [digit, stray];
        }
        if (best === null) return null;
        text += best;
    }
    return parseInt(text, 16);
}
