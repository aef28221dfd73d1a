// The page's index.html as the build writes it: given the address the page is published at,
// the link preview's tags name their picture and the page by whole addresses (the sites that
// draw previews do not resolve relative ones); without one they stay relative.
//   node --test tests/web/page_address_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const web = fileURLToPath(new URL("../../platform/web/", import.meta.url));

// index.html written from the page's own source, with a stand-in for the program that prints
// the intro's screen facts.
function writtenIndex(...address) {
    const work = mkdtempSync(join(tmpdir(), "tivrel-index-"));
    try {
        const facts = join(work, "facts.mjs");
        writeFileSync(facts, 'console.log("--intro-width: 1024;");\n');
        const output = join(work, "index.html");
        execFileSync(process.execPath,
                     [join(web, "write_index.mjs"), join(web, "index.html"), facts, output, ...address]);
        return readFileSync(output, "utf8");
    } finally {
        rmSync(work, { recursive: true, force: true });
    }
}

const tag = (page, property) => page.match(new RegExp(`<meta property="${property}" content="([^"]*)">`))?.[1];

const cases = [
    { address: [], image: "preview.png", url: undefined },
    { address: ["https://tivrel.example/intro/"], image: "https://tivrel.example/intro/preview.png",
      url: "https://tivrel.example/intro/" },
    { address: ["https://tivrel.example/intro/index.html"], image: "https://tivrel.example/intro/preview.png",
      url: "https://tivrel.example/intro/index.html" },
    // A quote in the address cannot end the attribute: addresses are written as URLs spell them.
    { address: ['https://tivrel.example/a"b/'], image: "https://tivrel.example/a%22b/preview.png",
      url: "https://tivrel.example/a%22b/" },
];

for (const { address, image, url } of cases) {
    test(`the preview's tags for ${address[0] ?? "a page with no published address"}`, () => {
        const page = writtenIndex(...address);
        assert.match(page, /:root \{ --intro-width: 1024; \}/);
        assert.equal(tag(page, "og:image"), image);
        assert.equal(tag(page, "og:url"), url);
    });
}

test("an address that is not a whole URL is refused", () => {
    assert.throws(() => writtenIndex("tivrel.example/intro/"), /Invalid URL/);
});
