// Frames of the native video build, as the stream build (tivrel-intro-stream) writes them onto
// its standard output: raw RGBA, 1024 x 576, one frame after another, numbered as the video
// build's PNG files are (the stream opens with the picture at the music's start, which has no
// number). Only the frames asked for are kept; nothing touches the disk.
import { spawn } from "node:child_process";

const width = 1024;
const height = 576;
const frameBytes = width * height * 4;

// Resolves to a Map from frame number to picture ({ width, height, pixels }).
export async function recordNativeFrames(stream, frames) {
    const last = Math.max(...frames);
    const child = spawn(stream, [], {
        stdio: ["ignore", "pipe", "ignore"],
        env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" },
    });
    const pictures = new Map();
    let received = 0;
    try {
        await new Promise((resolve, reject) => {
            child.on("error", reject);
            child.on("exit", () => reject(new Error(`${stream} ended before frame ${last}`)));
            child.stdout.on("data", chunk => {
                for (let at = 0; at < chunk.length;) {
                    const frame = Math.floor(received / frameBytes) - 1;
                    const within = received % frameBytes;
                    const take = Math.min(chunk.length - at, frameBytes - within);
                    if (frames.includes(frame)) {
                        if (!pictures.has(frame)) pictures.set(frame, { width, height, pixels: Buffer.alloc(frameBytes) });
                        chunk.copy(pictures.get(frame).pixels, within, at, at + take);
                    }
                    at += take;
                    received += take;
                }
                if (received >= (last + 2) * frameBytes) resolve();
            });
        });
    } finally {
        child.kill("SIGKILL");
    }
    return pictures;
}
