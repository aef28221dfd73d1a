// Frames of the native video build: tivrel-intro-record runs headless in a scratch directory
// and every file it writes that is not wanted is deleted as soon as it appears, so only a few
// of the 2.4 MB frames are ever on disk. A file is complete once the next one exists.
import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, unlinkSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { decodePng } from "./png.mjs";


// Resolves to a Map from frame number to decoded picture.
export async function recordNativeFrames(recorder, frames) {
    const scratch = mkdtempSync(join(tmpdir(), "tivrel-record-"));
    const directory = join(scratch, "record");
    const last = Math.max(...frames);
    const child = spawn(recorder, [], {
        cwd: scratch, stdio: "ignore",
        env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" },
    });
    const exited = new Promise(resolve => child.on("exit", resolve));
    const pictures = new Map();
    try {
        while (pictures.size < frames.length) {
            if (child.exitCode !== null) throw new Error(`${recorder} ended before frame ${last}`);
            let names = [];
            try {
                names = readdirSync(directory).sort();
            } catch {
                // not made yet
            }
            for (const name of names.slice(0, -1)) {
                const n = Number(name.slice(5, 10));
                const path = join(directory, name);
                if (frames.includes(n) && !pictures.has(n)) pictures.set(n, decodePng(readFileSync(path)));
                unlinkSync(path);
            }
            await new Promise(resolve => setTimeout(resolve, 10));
        }
    } finally {
        child.kill("SIGKILL");
        await exited;
        rmSync(scratch, { recursive: true, force: true });
    }
    return pictures;
}

