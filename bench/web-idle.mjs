// Measures what an idle tab of the browser build costs: the main-thread work that headless
// Chromium reports over a few quiet seconds, for the tutor's page waiting for a key and for
// an empty page beside it, and what typing a few keys costs. Run the browser build first
// (scripts/build-web.sh) and `npm ci` in tests/frontends/web, then: node bench/web-idle.mjs
//
// Settings as for the browser tests: SYLLOGRID_WEB_DIST, CHROMIUM.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(path.join(repository, "tests/frontends/web/package.json"));
const { chromium } = require("playwright-core");
const { startStaticServer } = await import(path.join(repository, "tests/frontends/web/staticServer.mjs"));

const distFolder = path.resolve(repository, process.env.SYLLOGRID_WEB_DIST ?? "build/web-dist");
const findChromium = "command -v chromium || command -v chromium-browser";
const executablePath =
    process.env.CHROMIUM ?? execFileSync("sh", ["-c", findChromium]).toString().trim();
const quietSeconds = 5;

async function metrics(session) {
  const { metrics } = await session.send("Performance.getMetrics");
  return Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
}

// Main-thread task and script time, in milliseconds, while the page sits for quietSeconds.
async function idleCost(page) {
  const session = await page.context().newCDPSession(page);
  await session.send("Performance.enable");
  await page.waitForTimeout(1000);
  const before = await metrics(session);
  await page.waitForTimeout(quietSeconds * 1000);
  const after = await metrics(session);
  return {
    taskMs: (after.TaskDuration - before.TaskDuration) * 1000,
    scriptMs: (after.ScriptDuration - before.ScriptDuration) * 1000,
  };
}

const server = await startStaticServer(distFolder);
const browser = await chromium.launch({ executablePath, headless: true });
try {
  const empty = await browser.newPage();
  await empty.setContent("<!doctype html><title>empty</title><canvas width=640 height=200>");
  const tutor = await browser.newPage();
  await tutor.goto(server.origin + "/");
  await tutor.waitForSelector("canvas[data-waiting='true']");
  const [emptyCost, tutorCost] = await Promise.all([idleCost(empty), idleCost(tutor)]);
  const format = ({ taskMs, scriptMs }) =>
    `${taskMs.toFixed(1)} ms of tasks, ${scriptMs.toFixed(1)} ms of script`;
  console.log(`over ${quietSeconds} idle seconds: empty page ${format(emptyCost)}; ` +
              `tutor waiting for a key ${format(tutorCost)}`);

  const keys = "AKSejcST";
  const started = performance.now();
  for (const key of keys) {
    await tutor.keyboard.press(key);
    await tutor.waitForFunction(() => document.getElementById("screen").dataset.waiting === "true");
  }
  const perKeyMs = (performance.now() - started) / keys.length;
  console.log(`${keys.length} keys, each pressed and waited for (with the driver's round ` +
              `trips): ${perKeyMs.toFixed(1)} ms a key`);
} finally {
  await browser.close();
  await server.close();
}
