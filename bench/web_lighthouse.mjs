// Lighthouse 12 on the served page in Debian's headless Chromium on its software WebGL 2: the
// desktop and the mobile presets (the mobile one simulates a processor four times slower),
// three runs each, the median run by performance printed with its scores, its timings, its
// longest main-thread tasks and the audits that did not pass. Lighthouse comes from npm at a
// fixed version, installed beside the benchmark's build on first use.
// Prints figures; passes or fails nothing.
//   node bench/web_lighthouse.mjs PAGE_DIRECTORY INSTALL_DIRECTORY
import { execFile, execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { servePage } from "../tests/web/browser.mjs";

const lighthouseVersion = "12.8.2";
const runs = 3;

// The flags the page's tests give Chromium for WebGL 2 on its software renderer.
const chromeFlags = ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--disable-gpu-sandbox", "--no-first-run", "--no-default-browser-check"];

function installedLighthouse(directory) {
    const program = join(directory, "node_modules", "lighthouse", "cli", "index.js");
    const manifest = join(directory, "node_modules", "lighthouse", "package.json");
    if (!existsSync(manifest) || JSON.parse(readFileSync(manifest, "utf8")).version !== lighthouseVersion) {
        mkdirSync(directory, { recursive: true });
        execFileSync("npm", ["install", "--no-save", "--no-audit", "--no-fund", "--prefix", directory, `lighthouse@${lighthouseVersion}`],
                     { stdio: ["ignore", "ignore", "inherit"] });
    }
    return program;
}

// Run beside this process, whose server answers the page's requests meanwhile.
async function lighthouseRun(program, address, preset) {
    const output = mkdtempSync(join(tmpdir(), "tivrel-lighthouse-"));
    try {
        const report = join(output, "report.json");
        await promisify(execFile)(process.execPath, [program, address, "--quiet", "--output=json", `--output-path=${report}`,
            "--only-categories=performance,accessibility,best-practices,seo", `--chrome-flags=${chromeFlags.join(" ")}`,
            ...(preset === "desktop" ? ["--preset=desktop"] : [])],
            { env: { ...process.env, CHROME_PATH: "/usr/bin/chromium" } });
        return JSON.parse(readFileSync(report, "utf8"));
    } finally {
        rmSync(output, { recursive: true, force: true });
    }
}

const ms = value => `${Math.round(value)} ms`;

function describe(preset, report, all) {
    const { categories, audits } = report;
    const score = name => categories[name].score.toFixed(2);
    const metric = id => ms(audits[id].numericValue);
    const tasks = (audits["long-tasks"].details?.items ?? [])
        .map(({ url, duration, startTime }) => `${ms(duration)} at ${ms(startTime)} (${url.replace(/^.*\//, "") || url})`);
    const failed = Object.values(categories).flatMap(category => category.auditRefs)
        .map(({ id }) => audits[id])
        .filter(audit => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== "informative" &&
                         audit.scoreDisplayMode !== "manual" && audit.scoreDisplayMode !== "notApplicable")
        .map(audit => audit.id);
    console.log(`lighthouse ${report.lighthouseVersion}, ${preset}: performance ${score("performance")} ` +
                `(of ${runs}: ${all.map(r => r.categories.performance.score.toFixed(2)).join(", ")}), ` +
                `accessibility ${score("accessibility")}, best practices ${score("best-practices")}, SEO ${score("seo")}; ` +
                `total blocking time ${metric("total-blocking-time")} (of ${runs}: ` +
                `${all.map(r => ms(r.audits["total-blocking-time"].numericValue)).join(", ")}), ` +
                `first contentful paint ${metric("first-contentful-paint")}, largest ${metric("largest-contentful-paint")}, ` +
                `speed index ${metric("speed-index")}, time to interactive ${metric("interactive")}, ` +
                `layout shift ${audits["cumulative-layout-shift"].numericValue.toFixed(3)}`);
    console.log(`  longest main-thread tasks: ${tasks.slice(0, 5).join(", ") || "none"}`);
    if (failed.length > 0) console.log(`  audits not passed: ${failed.join(", ")}`);
}

export async function lighthouseFigures(pageDirectory, installDirectory) {
    const program = installedLighthouse(installDirectory);
    const { server, base } = await servePage(pageDirectory);
    try {
        for (const preset of ["desktop", "mobile"]) {
            const reports = [];
            for (let run = 0; run < runs; ++run) reports.push(await lighthouseRun(program, base, preset));
            const byPerformance = [...reports].sort((a, b) => a.categories.performance.score - b.categories.performance.score);
            describe(preset, byPerformance[Math.floor(runs / 2)], reports);
        }
    } finally {
        server.close();
    }
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [pageDirectory, installDirectory] = process.argv.slice(2);
    await lighthouseFigures(pageDirectory, installDirectory);
}
