// The intro's built-in font read from its own source, and lines of text drawn with it as the
// intro draws them: white on black, each font pixel a square of the line's scale, centred
// across the picture. Only the font's shapes come from the intro; the drawing is worked out
// here, so that a test can compare a picture with what it should show.
import { readFileSync } from "node:fs";

const glyphWidth = 8;
const glyphHeight = 16;

// A map from each character to its 16 rows of 8 "." or "#".
export function fontPictures(fontSource) {
    const source = readFileSync(fontSource, "utf8");
    const pictures = new Map();
    for (const match of source.matchAll(/\{'(.)', \{[^\n]*\n((?:\s*"[.#]{8}",?\n){16})/g)) {
        pictures.set(match[1], [...match[2].matchAll(/"([.#]{8})"/g)].map(row => row[1]));
    }
    return pictures;
}

// Whether the band of rows [top, bottom) of a picture `width` pixels wide shows exactly
// `lines` ({ text, scale, y }, each centred across) and black everywhere else; `at(x, y)` gives
// an RGB pixel. Returns the first pixel that differs as text, or null.
export function differenceFromText(fontSource, at, width, top, bottom, lines) {
    const pictures = fontPictures(fontSource);
    const white = new Set();
    for (const { text, scale, y } of lines) {
        const left = Math.trunc((width - text.length * glyphWidth * scale) / 2);
        [...text].forEach((character, index) => {
            const rows = pictures.get(character);
            for (let row = 0; row < glyphHeight * scale; ++row) {
                for (let column = 0; column < glyphWidth * scale; ++column) {
                    if (rows[Math.floor(row / scale)][Math.floor(column / scale)] === "#") {
                        white.add((y + row) * width + left + index * glyphWidth * scale + column);
                    }
                }
            }
        });
    }
    for (let y = top; y < bottom; ++y) {
        for (let x = 0; x < width; ++x) {
            const expected = white.has(y * width + x) ? 255 : 0;
            const shown = at(x, y);
            if (shown.some(channel => channel !== expected)) return `(${x}, ${y}) is ${shown}, not ${expected}`;
        }
    }
    return null;
}
