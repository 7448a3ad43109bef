// Measures the page's first frame on a slow link: the time from the start of the navigation
// to the first picture drawn on the canvas, for the tutor's page and for the canvas floor
// page in turn, each in a fresh browser context (nothing cached, no service worker), served
// with gzip and with Chromium's network and processor throttling on.
//
// usage: node bench/floors/page-first-frame.mjs WEB_BUILD [RUNS]
//
// WEB_BUILD is the emscripten build of bench/README.md (web-dist and bench-floor-canvas).
// Prints one line of JSON: the runs' times in milliseconds for "page" and "floor".
// Needs `npm ci` in tests/frontends/web (playwright-core); CHROMIUM names the browser.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(path.join(repository, "tests/frontends/web/package.json"));
const { chromium } = require("playwright-core");
const { startStaticServer } =
    await import(path.join(repository, "tests/frontends/web/staticServer.mjs"));

// The slow link: 400 ms round trip, 400 kbit/s each way; a processor four times slower.
const Link = { offline: false, latency: 400, downloadThroughput: 400000 / 8,
               uploadThroughput: 400000 / 8 };
const ProcessorSlowdown = 4;

const [webBuild, runsText = "5"] = process.argv.slice(2);
if (!webBuild) {
  console.error("usage: node bench/floors/page-first-frame.mjs WEB_BUILD [RUNS]");
  process.exit(2);
}
const runs = Number(runsText);
const findChromium = "command -v chromium || command -v chromium-browser";
const executablePath =
    process.env.CHROMIUM ?? execFileSync("sh", ["-c", findChromium]).toString().trim();

// The first putImageData on any canvas of the page is its first frame.
function noteFirstFrame() {
  const draw = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    draw.apply(this, args);
    if (window.firstFrameAt === undefined) window.firstFrameAt = performance.now();
  };
}

async function firstFrame(browser, address) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  try {
    const page = await context.newPage();
    await page.addInitScript(noteFirstFrame);
    const session = await context.newCDPSession(page);
    await session.send("Network.enable");
    await session.send("Network.setCacheDisabled", { cacheDisabled: true });
    await session.send("Network.emulateNetworkConditions", Link);
    await session.send("Emulation.setCPUThrottlingRate", { rate: ProcessorSlowdown });
    await page.goto(address, { waitUntil: "commit" });
    await page.waitForFunction(() => window.firstFrameAt !== undefined, null,
                               { timeout: 60000, polling: 50 });
    return await page.evaluate(() => window.firstFrameAt);
  } finally {
    await context.close();
  }
}

const servers = {
  page: await startStaticServer(path.join(webBuild, "web-dist"), { gzip: true }),
  floor: await startStaticServer(path.join(webBuild, "bench-floor-canvas"), { gzip: true }),
};
const browser = await chromium.launch({
  executablePath,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
const times = { page: [], floor: [] };
try {
  for (let run = 0; run < runs; ++run) {
    for (const name of ["page", "floor"]) {
      times[name].push(await firstFrame(browser, servers[name].origin + "/"));
    }
  }
} finally {
  await browser.close();
  await Promise.all(Object.values(servers).map((server) => server.close()));
}
console.log(JSON.stringify(times));
