// Writes the page's index.html. The intro's picture as its own code has it takes the place of
// @INTRO_SCREEN@: the program built from screen_facts/ prints it as CSS custom properties.
// Given the address the page is published at, the link preview's tags name their picture and
// the page by whole addresses, which is what the sites that draw previews read.
//   node write_index.mjs SOURCE_INDEX SCREEN_FACTS_PROGRAM OUTPUT_FILE [PUBLISHED_ADDRESS]
import { execFileSync } from "node:child_process";
import { readFileSync, renameSync, writeFileSync } from "node:fs";

const [source, factsProgram, output, published] = process.argv.slice(2);

function replaceOnce(text, what, by) {
    if (text.split(what).length !== 2) throw new Error(`${source} should hold ${what} exactly once`);
    return text.replace(what, () => by);
}

let page = readFileSync(source, "utf8");
const facts = execFileSync(process.execPath, [factsProgram], { encoding: "utf8" }).trim();
page = replaceOnce(page, "@INTRO_SCREEN@", facts);
if (published) {
    const address = new URL(published);
    const preview = 'content="preview.png"';
    page = replaceOnce(page, preview, `content="${new URL("preview.png", address)}"`);
    page = replaceOnce(page, '<meta property="og:type"', `<meta property="og:url" content="${address}">\n<meta property="og:type"`);
}
writeFileSync(output + ".part", page);
renameSync(output + ".part", output);
