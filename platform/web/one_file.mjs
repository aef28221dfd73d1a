// Writes the page as one file that plays from disk, with no server and no network: the
// page's script and the intro's script inline, the intro's code (which holds the logo, the
// font and the music) as base64 text that page.js compiles, the icon as a data address. The
// link preview's picture is left out: a file has no address for a preview to fetch it from,
// and its title and description still tell what it is.
//   node one_file.mjs SOURCE_DIRECTORY BUILD_DIRECTORY OUTPUT_FILE
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [source, built, output] = process.argv.slice(2);
const read = (directory, name) => readFileSync(join(directory, name), "utf8");

// A script's text inside <script>: only "</script" could end it early.
const inlineScript = text => `<script>${text.replaceAll("</script", "<\\/script")}</script>`;

function replaceOnce(text, what, by) {
    if (text.split(what).length !== 2) throw new Error(`index.html should hold ${what} exactly once`);
    return text.replace(what, () => by);
}

let page = read(built, "index.html");
page = page.replace(/^<meta (property="og:image[^"]*"|name="twitter:card") [^\n]*\n/gm, "");
const icon = readFileSync(join(source, "favicon.png")).toString("base64");
page = replaceOnce(page, 'href="favicon.png"', `href="data:image/png;base64,${icon}"`);
const code = readFileSync(join(built, "tivrel-intro.wasm")).toString("base64");
page = replaceOnce(page, '<script src="tivrel-intro.js" defer></script>',
                   `<script type="application/octet-stream" id="intro-code">${code}</script>\n` +
                   inlineScript(read(built, "tivrel-intro.js")));
page = replaceOnce(page, '<script src="page.js" defer></script>', inlineScript(read(source, "page.js")));
// Whole or not at all: a build stopped half way leaves no half-written page behind.
writeFileSync(output + ".part", page);
renameSync(output + ".part", output);
