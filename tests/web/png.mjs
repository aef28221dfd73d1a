// Reading PNG files (8-bit RGB or RGBA, not interlaced) into RGBA pixels with Node's zlib:
// the browser's screenshots.
import { inflateSync } from "node:zlib";

export function decodePng(bytes) {
    let width = 0, height = 0, colorType = 0;
    const data = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString("latin1", at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit PNG without interlacing");
            colorType = body[9];
        } else if (type === "IDAT") {
            data.push(body);
        }
        at += 12 + length;
    }
    const channels = { 2: 3, 6: 4 }[colorType];
    if (!channels) throw new Error(`PNG colour type ${colorType} is not RGB or RGBA`);
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? rows[y * stride + x - channels] : 0;
            const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const upLeft = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = left;
            else if (filter === 2) predicted = up;
            else if (filter === 3) predicted = (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - upLeft;
                const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
                predicted = a <= b && a <= c ? left : b <= c ? up : upLeft;
            }
            rows[y * stride + x] = (line[x] + predicted) & 255;
        }
    }
    const pixels = Buffer.alloc(width * height * 4, 255);
    for (let i = 0; i < width * height; ++i) rows.copy(pixels, i * 4, i * channels, i * channels + 3);
    return { width, height, pixels };
}
