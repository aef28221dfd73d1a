// The picture as it should fill a canvas of another size: every canvas pixel the average of
// the intro pixels under it, each weighted by the area of it that the canvas pixel covers
// (what scaling up by a whole multiple and then down by area gives, and below 1:1 a plain
// average). Worked out with real numbers, not as the page's shader does it.

// For each canvas column (or row), the intro columns under it and the share of each.
function shares(pictureLength, canvasLength) {
    const step = pictureLength / canvasLength;
    const all = [];
    for (let i = 0; i < canvasLength; ++i) {
        const from = i * step;
        const to = from + step;
        const parts = [];
        for (let c = Math.floor(from); c < to; ++c) {
            const covered = Math.min(to, c + 1) - Math.max(from, c);
            if (covered > 1e-9) parts.push([c, covered / step]);
        }
        all.push(parts);
    }
    return all;
}

// `picture` is { width, height, pixels } in RGBA; the result is RGB in RGBA of the new size.
export function areaScaled(picture, width, height) {
    const columns = shares(picture.width, width);
    const rows = shares(picture.height, height);
    const pixels = Buffer.alloc(width * height * 4, 255);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            for (let channel = 0; channel < 3; ++channel) {
                let sum = 0;
                for (const [row, rowShare] of rows[y]) {
                    for (const [column, columnShare] of columns[x]) {
                        sum += rowShare * columnShare * picture.pixels[(row * picture.width + column) * 4 + channel];
                    }
                }
                pixels[(y * width + x) * 4 + channel] = Math.round(sum);
            }
        }
    }
    return { width, height, pixels };
}
