// The browser build in headless Chromium, compared pixel by pixel with the snapshot tool.
//
// Each case loads the static page from a local server, types keys on the canvas, waits until
// the tutor has taken them all and waits for the next, and compares the canvas with
// syllogrid-snap's PNG for the same keys, through the standard palette. Screenshots and, on a
// mismatch, the canvas as -ACTUAL.png go to the output folder for a person to look at.
//
// Settings, from the environment (paths relative to the repository by default):
//   SYLLOGRID_WEB_DIST     the static folder of the browser build (build/web-dist)
//   SYLLOGRID_SNAP         the snapshot tool (build/test/src/frontends/headless/syllogrid-snap)
//   SYLLOGRID_PROGRAM      the syllogrid program, for --explain
//                          (build/test/src/frontends/terminal/syllogrid)
//   SYLLOGRID_WEB_OUTPUT   where screenshots go (build/web-test)
//   CHROMIUM               the browser (chromium or chromium-browser on PATH)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import {
  accessSync, constants, copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync,
  writeFileSync,
} from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { decodeIndexedPng } from "./png.mjs";
import { startStaticServer } from "./staticServer.mjs";

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
const distFolder = path.resolve(repository, process.env.SYLLOGRID_WEB_DIST ?? "build/web-dist");
const snapTool = path.resolve(repository,
    process.env.SYLLOGRID_SNAP ?? "build/test/src/frontends/headless/syllogrid-snap");
const outputFolder = path.resolve(repository, process.env.SYLLOGRID_WEB_OUTPUT ?? "build/web-test");
const syllogridProgram = path.resolve(repository,
    process.env.SYLLOGRID_PROGRAM ?? "build/test/src/frontends/terminal/syllogrid");

// The standard 16-colour palette, with colour 0 shown as colour 7.
// clang-format off
const Palette = [
  [170, 170, 170], [0, 0, 170],    [0, 170, 0],    [0, 170, 170],
  [170, 0, 0],     [170, 0, 170],  [170, 85, 0],   [170, 170, 170],
  [85, 85, 85],    [85, 85, 255],  [85, 255, 85],  [85, 255, 255],
  [255, 85, 85],   [255, 85, 255], [255, 255, 85], [255, 255, 255],
];
// clang-format on

// The snapshot tool's key names and the browser keys that type them.
const browserKeyOfName = {
  Space: "Space", Enter: "Enter", Esc: "Escape", Tab: "Tab", Backspace: "Backspace", LT: "<",
  Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight", Home: "Home",
  End: "End", PgUp: "PageUp", PgDn: "PageDown", Ins: "Insert", Del: "Delete",
  F1: "F1", F2: "F2", F3: "F3", F4: "F4", F6: "F6", F7: "F7", F8: "F8", F9: "F9", F10: "F10",
  F11: "F11",
};

// The browser keys of a script in the snapshot tool's syntax.
function browserKeys(script) {
  const keys = [];
  for (let i = 0; i < script.length; ++i) {
    if (script[i] === "<") {
      const end = script.indexOf(">", i);
      const key = browserKeyOfName[script.slice(i + 1, end)];
      assert.ok(end > i && key !== undefined, `bad key name in ${script}`);
      keys.push(key);
      i = end;
    } else {
      keys.push(script[i] === " " ? "Space" : script[i]);
    }
  }
  return keys;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // Not in this folder.
      }
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

function snapshot(name, keys, seed, reading) {
  const file = path.join(outputFolder, `${name}-snap.png`);
  const args = ["--keys", keys, "--png", file];
  if (seed !== undefined) args.push("--seed", String(seed));
  if (reading !== undefined) args.push("--reading", reading);
  execFileSync(snapTool, args);
  return decodeIndexedPng(readFileSync(file));
}

let server;
let browser;

before(async () => {
  mkdirSync(outputFolder, { recursive: true });
  server = await startStaticServer(distFolder);
  browser = await chromium.launch({ executablePath: findChromium(), headless: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Opens the page and waits for the tutor's first poll. Every request the page makes is kept
// in page.requestedUrls. A touch screen is a phone's: touch events, a coarse pointer and the
// page's viewport settings. With `clock`, the page's timers run on a clock the test moves.
async function openTutor({ seed, reading, viewport = { width: 1280, height: 720 },
                           touch = false, address = server.origin + "/", clock = false } = {}) {
  const page = await browser.newPage({ viewport, hasTouch: touch, isMobile: touch });
  if (clock) await page.clock.install();
  page.requestedUrls = [];
  page.on("request", (request) => page.requestedUrls.push(request.url()));
  page.pageErrors = [];
  page.on("pageerror", (error) => page.pageErrors.push(error));
  const query = new URLSearchParams();
  if (seed !== undefined) query.set("seed", String(seed));
  if (reading !== undefined) query.set("reading", reading);
  await page.goto(address + (query.toString() === "" ? "" : `?${query}`));
  await page.waitForSelector("canvas[data-waiting='true']");
  return page;
}

async function canvasStatus(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return {
      session: document.body.dataset.session,
      keysTaken: Number(canvas.dataset.keysTaken),
      waiting: canvas.dataset.waiting === "true",
      framesDrawn: Number(canvas.dataset.framesDrawn),
    };
  });
}

// Types the keys and waits until the tutor has taken them and waits again, or has ended.
async function typeKeys(page, script) {
  const { keysTaken } = await canvasStatus(page);
  const keys = browserKeys(script);
  for (const key of keys) await page.keyboard.press(key);
  const expected = keysTaken + keys.length;
  await page.waitForFunction((count) => {
    const canvas = document.getElementById("screen");
    return Number(canvas.dataset.keysTaken) === count &&
           (canvas.dataset.waiting === "true" || document.body.dataset.session === "ended");
  }, expected);
}

async function canvasPixels(page) {
  const encoded = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, rgba: btoa(text) };
  });
  return { ...encoded, rgba: Buffer.from(encoded.rgba, "base64") };
}

// The first pixels in which the canvas differs from a snapshot, each named.
async function canvasDifferences(page, snap) {
  const canvas = await canvasPixels(page);
  assert.equal(canvas.width, 640);
  assert.equal(canvas.height, 200);
  const differences = [];
  for (let i = 0; i < snap.indices.length; ++i) {
    const [red, green, blue] = Palette[snap.indices[i]];
    const shown = canvas.rgba.subarray(4 * i, 4 * i + 4);
    if (shown[0] !== red || shown[1] !== green || shown[2] !== blue || shown[3] !== 255) {
      differences.push(`(${i % 640}, ${Math.floor(i / 640)}) shows ${[...shown]}, ` +
                       `snapshot has colour ${snap.indices[i]}`);
    }
  }
  return differences;
}

// Compares the canvas with a snapshot, pixel by pixel, and names the first pixels that differ.
async function expectCanvasShows(page, name, snap) {
  await page.screenshot({ path: path.join(outputFolder, `${name}.png`) });
  const differences = await canvasDifferences(page, snap);
  if (differences.length > 0) {
    const actual = await page.evaluate(() => document.getElementById("screen").toDataURL());
    writeFileSync(path.join(outputFolder, `${name}-ACTUAL.png`),
                  Buffer.from(actual.split(",")[1], "base64"));
  }
  assert.deepEqual(differences.slice(0, 8), [],
                   `${name}: ${differences.length} pixels differ from the snapshot`);
}

describe("the page shows what the snapshot tool shows for the same keys", () => {
  // clang-format off
  const cases = [
    { name: "main-screen",        keys: "" },
    { name: "diagram",            keys: "AK" },
    { name: "diagram-two-marks",  keys: "ejc" },
    { name: "ignored-keys",       keys: "A<Up><F1><Esc><Enter><Backspace>z~<LT>K<PgDn><F11>" },
    { name: "test-answered",      keys: "Tv", seed: 7 },
    { name: "test-series",        keys: "TiTvTi", seed: 1234 },
    { name: "test-largest-seed",  keys: "Tv", seed: 4294967295 },
    { name: "review-step",        keys: "R  " },
    { name: "review-stopped",     keys: "R S" },
    { name: "farewell",           keys: "q" },
    { name: "review-quit",        keys: "R Q" },
  ];
  // clang-format on
  for (const { name, keys, seed } of cases) {
    test(`${name}: ${JSON.stringify(keys)}${seed === undefined ? "" : ` with seed ${seed}`}`,
         async () => {
      const snap = snapshot(name, keys, seed);
      const page = await openTutor({ seed });
      await typeKeys(page, keys);
      await expectCanvasShows(page, name, snap);
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    });
  }
});

describe("a session", () => {
  test("ends after the farewell screen and a key, and starts again from the main screen",
       async () => {
    const page = await openTutor();
    await typeKeys(page, "AKq<Down>");
    assert.equal((await canvasStatus(page)).session, "ended");
    // The canvas keeps the tutor's last pixels, but the page no longer shows them.
    await expectCanvasShows(page, "ended", snapshot("ended", "AKq<Down>"));
    assert.equal(await page.isVisible("#screen"), false, "the farewell screen is not shown");
    assert.equal(await page.isVisible("#session"), true);
    assert.equal(await page.textContent("#session-message"), "This session has ended.");
    await page.keyboard.press("x");
    assert.equal((await canvasStatus(page)).keysTaken, 2 + 2, "keys after the end go nowhere");

    await page.click("#start-again");
    await page.waitForFunction(() => document.body.dataset.session === "running" &&
                               document.getElementById("screen").dataset.waiting === "true");
    assert.equal(await page.isVisible("#session"), false);
    assert.equal(await page.isVisible("#screen"), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    await expectCanvasShows(page, "started-again", snapshot("started-again", ""));
    await typeKeys(page, "AK");
    await expectCanvasShows(page, "started-again-diagram", snapshot("diagram", "AK"));
    await page.close();
  });

  test("is not started again by the key that ended it, but by Enter on its button", async () => {
    const page = await openTutor();
    await typeKeys(page, "q");
    await page.keyboard.down(" ");
    await page.waitForSelector("body[data-session='ended']");
    await page.keyboard.up(" ");
    assert.equal((await canvasStatus(page)).session, "ended");
    assert.equal(await page.evaluate(() => document.activeElement.id), "start-again");
    await page.keyboard.press("Enter");
    await page.waitForSelector("body[data-session='running'] canvas[data-waiting='true']");
    await expectCanvasShows(page, "started-by-enter", snapshot("started-by-enter", ""));
    await page.close();
  });

  // Opened with ?seed=7, quit, and a key on the farewell screen, at every size: nowhere on the
  // page does anything ask for a key once the session is over.
  test("after the farewell, nothing that is seen asks for a key", async () => {
    // clang-format off
    const sizes = [
      { viewport: { width: 1280, height: 800 }, touch: false },
      { viewport: { width: 390,  height: 844 }, touch: true },
      { viewport: { width: 844,  height: 390 }, touch: true },
    ];
    // clang-format on
    for (const { viewport, touch } of sizes) {
      const page = await openTutor({ seed: 7, viewport, touch });
      await typeKeys(page, "q");
      assert.match(await page.evaluate(() => document.body.innerText), /Press any key/);
      await page.keyboard.press("x");
      await page.waitForSelector("body[data-session='ended']");
      await page.screenshot({ path: path.join(outputFolder, `ended-${viewport.width}.png`) });
      const context = JSON.stringify(viewport);
      assert.equal(await page.isVisible("#screen"), false, context);
      assert.deepEqual(await keyButtons(page), [], context);
      assert.doesNotMatch(await page.evaluate(() => document.body.innerText), /press any key/i,
                          context);
      assert.equal(await page.evaluate(() => document.activeElement.id), "start-again", context);
      await page.close();
    }
  });

  test("loads nothing but the page's own files", async () => {
    const page = await openTutor({ seed: 7 });
    await typeKeys(page, "TvR q");
    const own = new Set(["/", "/index.html", "/syllogrid.js", "/syllogrid.wasm",
                         "/syllogrid-why.wasm", "/sw.js", "/manifest.webmanifest", "/icon.svg"]);
    for (const url of page.requestedUrls) {
      if (url.startsWith("data:")) continue;
      const address = new URL(url);
      assert.equal(address.origin, server.origin, `request to ${url}`);
      assert.ok(own.has(address.pathname), `request for ${url}`);
    }
    assert.ok(page.requestedUrls.some((url) => url.endsWith("/syllogrid.wasm")));
    await page.close();
  });
});

describe("loading", () => {
  test("asks for its code once, as the page arrives, before its script has run", async () => {
    const page = await browser.newPage();
    const asked = [];
    page.on("request", (request) => asked.push(new URL(request.url()).pathname));
    await page.goto(server.origin + "/");
    await page.waitForSelector("canvas[data-waiting='true']");
    assert.equal(asked.filter((name) => name === "/syllogrid.wasm").length, 1, asked.join(" "));
    // Asked for by the page's head, before the script at its end.
    assert.ok(asked.indexOf("/syllogrid.wasm") < asked.indexOf("/syllogrid.js"), asked.join(" "));
    await page.close();
  });

  test("works from a server that does not know the .wasm type", async () => {
    const page = await browser.newPage();
    await page.route("**/syllogrid.wasm", async (route) => {
      const response = await route.fetch();
      await route.fulfill({ response, headers: { "content-type": "application/octet-stream" } });
    });
    await page.goto(server.origin + "/");
    await page.waitForSelector("canvas[data-waiting='true']");
    await expectCanvasShows(page, "plain-wasm-type", snapshot("plain-wasm-type", ""));
    await page.close();
  });

  test("keeps the keys typed while it loads, in order", async () => {
    const page = await browser.newPage();
    let releaseWasm;
    const wasmHeld = new Promise((resolve) => { releaseWasm = resolve; });
    await page.route("**/syllogrid.wasm", async (route) => {
      await wasmHeld;
      await route.continue();
    });
    await page.goto(server.origin + "/");
    assert.equal((await canvasStatus(page)).session, "loading");
    for (const key of browserKeys("AK")) await page.keyboard.press(key);
    releaseWasm();
    await page.waitForFunction(() => {
      const canvas = document.getElementById("screen");
      return canvas.dataset.keysTaken === "2" && canvas.dataset.waiting === "true";
    });
    await expectCanvasShows(page, "typed-while-loading", snapshot("typed-while-loading", "AK"));
    await page.close();
  });

  // clang-format off
  const failures = [
    { name: "the .wasm file is missing",     address: "/", wasm: { status: 404, body: "" },
      message: "Syllogrid could not start in this browser." },
    { name: "the .wasm file does not load",  address: "/", wasm: "abort",
      message: "Syllogrid could not start in this browser." },
    { name: "the .wasm file is not one",     address: "/", wasm: { status: 200, body: "<html>" },
      message: "Syllogrid could not start in this browser." },
    { name: "the .wasm file is of another build", address: "/",
      wasm: { status: 200, contentType: "application/wasm",
              body: Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]) },
      message: "Syllogrid could not start in this browser." },
    { name: "the page is opened as a file",  address: "file",
      message: "Syllogrid must be opened from a web server, not from a file." },
  ];
  // clang-format on
  for (const { name, address, wasm, message } of failures) {
    test(`says so when ${name}`, async () => {
      const page = await browser.newPage();
      if (wasm !== undefined) {
        await page.route("**/syllogrid.wasm",
                         (route) => wasm === "abort" ? route.abort() : route.fulfill(wasm));
      }
      await page.goto(address === "file" ? "file://" + path.join(distFolder, "index.html")
                                         : server.origin + address);
      await page.waitForSelector("body[data-session='failed']");
      assert.equal(await page.textContent("#session-message"), message);
      assert.equal(await page.isVisible("#start-again"), false);
      await page.close();
    });
  }
});

describe("the canvas", () => {
  test("has focus on load and again after a click", async () => {
    const page = await openTutor();
    const focused = () => page.evaluate(() => document.activeElement?.id ?? null);
    assert.equal(await focused(), "screen");
    await page.evaluate(() => document.getElementById("screen").blur());
    assert.notEqual(await focused(), "screen");
    await page.click("#screen");
    assert.equal(await focused(), "screen");
    await page.close();
  });

  test("is 640×200 pixels, shown at 4:3 with crisp pixels within the window", async () => {
    // clang-format off
    const viewports = [
      { width: 1280, height: 720 },
      { width: 800,  height: 1000 },
      { width: 640,  height: 480 },
    ];
    // clang-format on
    for (const viewport of viewports) {
      const page = await openTutor({ viewport });
      const shown = await page.evaluate(() => {
        const canvas = document.getElementById("screen");
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, boxWidth: box.width,
                 boxHeight: box.height, rendering: getComputedStyle(canvas).imageRendering,
                 barHeight: document.getElementById("bar").getBoundingClientRect().height };
      });
      const context = JSON.stringify(viewport);
      assert.equal(shown.width, 640, context);
      assert.equal(shown.height, 200, context);
      assert.equal(shown.rendering, "pixelated", context);
      assert.ok(Math.abs(shown.boxWidth * 3 - shown.boxHeight * 4) < 4, context);
      const height = viewport.height - shown.barHeight;
      assert.ok(shown.boxWidth <= viewport.width && shown.boxHeight <= height, context);
      assert.ok(shown.boxWidth >= viewport.width - 1 || shown.boxHeight >= height - 1,
                `${context}: fills the window above the Help bar in one direction`);
      await page.close();
    }
  });

  test("draws a frame only when the screen changed", async () => {
    const page = await openTutor();
    const frames = async () => (await canvasStatus(page)).framesDrawn;
    assert.equal(await frames(), 1, "the main screen");
    await typeKeys(page, "zZ9<Up>");
    assert.equal(await frames(), 1, "ignored keys change nothing");
    await typeKeys(page, "A");
    assert.equal(await frames(), 2, "a premise");
    await typeKeys(page, "K");
    await typeKeys(page, "zz<F1>");
    assert.equal(await frames(), 3, "the implied marks redrawn on every poll change no pixel");
    await page.close();
  });
});

describe("keys", () => {
  // Each key event is dispatched on the canvas; the tutor either takes it (and the browser
  // does nothing with it) or leaves it to the browser.
  // clang-format off
  const cases = [
    { key: " ",          taken: true },
    { key: "Enter",      taken: true },
    { key: "Escape",     taken: true },
    { key: "Tab",        taken: false },
    { key: "Tab",        taken: false, shiftKey: true },
    { key: "Backspace",  taken: true },
    { key: "ArrowDown",  taken: true },
    { key: "PageDown",   taken: true },
    { key: "End",        taken: true },
    { key: "Home",       taken: true },
    { key: "F1",         taken: true },
    { key: "F11",        taken: true },
    { key: "a",          taken: true },
    { key: "A",          taken: true,  shiftKey: true },
    { key: "~",          taken: true },
    { key: "@",          taken: true,  ctrlKey: true, altKey: true, altGraph: true },
    { key: "F5",         taken: false },
    { key: "F12",        taken: false },
    { key: "r",          taken: false, ctrlKey: true },
    { key: "l",          taken: false, ctrlKey: true },
    { key: "ArrowLeft",  taken: false, altKey: true },
    { key: "c",          taken: false, metaKey: true },
    { key: "Shift",      taken: false, shiftKey: true },
    { key: "é",          taken: false },
    { key: "Unidentified", taken: false },
  ];
  // clang-format on
  test("the tutor's keys reach it and act on nothing else; the browser keeps the rest",
       async () => {
    const page = await openTutor();
    for (const { key, taken, altGraph = false, ...modifiers } of cases) {
      const before = (await canvasStatus(page)).keysTaken;
      const notPrevented = await page.evaluate(({ key, modifiers, altGraph }) => {
        const event = new KeyboardEvent("keydown",
            { key, ...modifiers, modifierAltGraph: altGraph, bubbles: true, cancelable: true });
        return document.getElementById("screen").dispatchEvent(event);
      }, { key, modifiers, altGraph });
      const context = JSON.stringify({ key, ...modifiers });
      assert.equal(!notPrevented, taken, `${context}: default prevented`);
      await page.waitForFunction(
          () => document.getElementById("screen").dataset.waiting === "true");
      const keysTaken = (await canvasStatus(page)).keysTaken - before;
      assert.equal(keysTaken, taken ? 1 : 0, `${context}: taken`);
    }
    await page.close();
  });
});

// [SECTION] Phones and tablets: key buttons, the picture at the page's width, nothing to
// scroll sideways.

// Taps the key buttons of these names and waits until the tutor has taken their keys.
async function tapKeys(page, names) {
  const { keysTaken } = await canvasStatus(page);
  for (const name of names) {
    await page.getByRole("button", { name, exact: true }).tap();
  }
  await page.waitForFunction((count) => {
    const canvas = document.getElementById("screen");
    return Number(canvas.dataset.keysTaken) === count && canvas.dataset.waiting === "true";
  }, keysTaken + names.length);
}

// The key buttons shown, each by its key, with "-" before one that is dimmed.
async function keyButtons(page) {
  return page.evaluate(() => [...document.querySelectorAll("#keys button")]
      .filter((button) => button.getClientRects().length > 0)
      .map((button) => (button.disabled ? "-" : "") + button.textContent.split(" ")[0]));
}

// The premise letters as keyButtons gives them, those named in `dimmed` dimmed.
function letters(dimmed) {
  return [..."ABCDEFGHIJKLMNOP"].map((c) => (dimmed.includes(c) ? "-" : "") + c);
}

// The page's layout: sideways scrolling, the canvas's box and the smallest key button.
async function layoutOf(page) {
  return page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    const buttons = [...document.querySelectorAll("#keys button, #bar button")]
        .filter((button) => button.getClientRects().length > 0)
        .map((button) => button.getBoundingClientRect());
    return {
      scrollWidth: document.documentElement.scrollWidth,
      innerWidth: window.innerWidth,
      canvas: { width: box.width, height: box.height },
      keysShown: getComputedStyle(document.getElementById("keys")).display !== "none",
      buttons: buttons.length,
      smallestButton: Math.min(...buttons.map((b) => Math.min(b.width, b.height))),
    };
  });
}

describe("on a touch screen", () => {
  // clang-format off
  const phones = [
    { name: "a phone",                viewport: { width: 390, height: 844 }, touch: true },
    { name: "a small phone",          viewport: { width: 360, height: 740 }, touch: true },
    { name: "a large phone",          viewport: { width: 412, height: 915 }, touch: true },
    { name: "a narrow desktop window", viewport: { width: 500, height: 700 }, touch: false },
  ];
  // clang-format on
  for (const { name, viewport, touch } of phones) {
    test(`${name}: key buttons below the picture at the page's width, none scrolled sideways`,
         async () => {
      const page = await openTutor({ viewport, touch });
      const layout = await layoutOf(page);
      const context = JSON.stringify(viewport);
      assert.equal(layout.keysShown, true, context);
      assert.equal(layout.buttons, 16 + 4 + 1, `${context}: 20 key buttons and Help`);
      assert.ok(layout.smallestButton >= 44, `${context}: buttons of ${layout.smallestButton} px`);
      assert.ok(layout.scrollWidth <= layout.innerWidth, `${context}: ${layout.scrollWidth} wide`);
      assert.ok(Math.abs(layout.canvas.width - viewport.width) <= 1, context);
      assert.ok(Math.abs(layout.canvas.width * 3 - layout.canvas.height * 4) < 4, context);
      assert.deepEqual(await keyButtons(page), [..."ABCDEFGHIJKLMNOPSRTQ"], context);
      await page.close();
    });
  }

  test("upright, the key buttons fill the screen under the picture in every wait", async () => {
    // clang-format off
    const viewports = [
      { width: 390, height: 844 }, { width: 360, height: 740 }, { width: 412, height: 915 },
    ];
    // clang-format on
    for (const viewport of viewports) {
      for (const keys of ["", "T", "Tv", "R", "q"]) {
        const page = await openTutor({ viewport, touch: true, seed: 7 });
        await typeKeys(page, keys);
        const shown = await page.evaluate(() => {
          const boxes = [...document.querySelectorAll("#keys button")]
              .filter((button) => button.getClientRects().length > 0)
              .map((button) => button.getBoundingClientRect());
          return {
            top: Math.min(...boxes.map((box) => box.top)),
            bottom: Math.max(...boxes.map((box) => box.bottom)),
            bar: document.getElementById("bar").getBoundingClientRect().bottom,
            scrollHeight: document.documentElement.scrollHeight,
          };
        });
        const context = `${JSON.stringify(viewport)} after ${JSON.stringify(keys)}`;
        assert.ok(shown.top - shown.bar <= 8, `${context}: buttons from ${shown.top}`);
        assert.ok(viewport.height - shown.bottom <= 8, `${context}: buttons to ${shown.bottom}`);
        assert.ok(shown.scrollHeight <= viewport.height, `${context}: ${shown.scrollHeight} tall`);
        await page.close();
      }
    }
  });

  test("shows the buttons of the keys that do something now", async () => {
    // The premise letters that each entry state takes, after the entry rules: a universal
    // premise first, one premise a side, nothing after the second; "R" only outside Guided
    // mode. "-" marks a button shown dimmed; the letters go once none applies, and so does R.
    // clang-format off
    const cases = [
      { keys: "",   shown: [...letters(""), "S", "R", "T", "Q"] },
      { keys: "A",  shown: [...letters("ABCDEFGH"), "S", "R", "T", "Q"] },
      { keys: "C",  shown: [...letters("ABCDEFGHIJMN"), "S", "R", "T", "Q"] },
      { keys: "N",  shown: [...letters("IJKLMNOP"), "S", "R", "T", "Q"] },
      { keys: "AK", shown: ["S", "R", "T", "Q"] },
      { keys: "T",  shown: ["V", "I"] },
      { keys: "Tv", shown: ["S", "T", "Q"] },
      { keys: "TvTi", shown: ["S", "T", "Q"] },
      { keys: "TvS", shown: [...letters(""), "S", "R", "T", "Q"] },
      { keys: "R",  shown: ["SPACE", "S", "Q"] },
      { keys: "q",  shown: ["SPACE"] },
    ];
    // clang-format on
    for (const { keys, shown } of cases) {
      const page = await openTutor({ viewport: { width: 390, height: 844 }, touch: true,
                                     seed: 7 });
      await typeKeys(page, keys);
      assert.deepEqual(await keyButtons(page), shown, `after ${JSON.stringify(keys)}`);
      await page.close();
    }
  });

  test("held sideways: the whole picture at full height, the buttons beside it", async () => {
    const viewport = { width: 844, height: 390 };
    for (const keys of ["", "R"]) {
      const page = await openTutor({ viewport, touch: true });
      await typeKeys(page, keys);
      const boxes = await page.evaluate(() => {
        const rect = (element) => element.getBoundingClientRect().toJSON();
        return {
          canvas: rect(document.getElementById("screen")),
          help: rect(document.getElementById("help-button")),
          buttons: [...document.querySelectorAll("#keys button")]
              .filter((button) => button.getClientRects().length > 0).map(rect),
          scrollWidth: document.documentElement.scrollWidth,
        };
      });
      const { canvas } = boxes;
      const context = `${JSON.stringify(viewport)} after ${JSON.stringify(keys)}`;
      assert.ok(canvas.left >= 0 && canvas.top >= 0 && canvas.right <= viewport.width &&
                canvas.bottom <= viewport.height, `${context}: ${JSON.stringify(canvas)}`);
      assert.ok(canvas.width >= 480, `${context}: ${canvas.width} px wide`);
      assert.ok(Math.abs(canvas.height - viewport.height) <= 1, `${context}: full height`);
      assert.ok(Math.abs(canvas.width * 3 - canvas.height * 4) < 4, context);
      assert.ok(boxes.scrollWidth <= viewport.width, context);
      const lowest = Math.max(...boxes.buttons.map((box) => box.bottom));
      assert.ok(viewport.height - lowest <= 8, `${context}: the buttons end at ${lowest}`);
      for (const box of [boxes.help, ...boxes.buttons]) {
        assert.ok(box.left >= canvas.right || box.top >= canvas.bottom,
                  `${context}: a control over the picture at ${JSON.stringify(box)}`);
        assert.ok(box.bottom <= viewport.height && box.right <= viewport.width,
                  `${context}: a control off the screen at ${JSON.stringify(box)}`);
      }
      await page.close();
    }
  });

  test("tapping A and K draws what the keys A and K draw", async () => {
    for (const viewport of [{ width: 390, height: 844 }, { width: 360, height: 740 }]) {
      const page = await openTutor({ viewport, touch: true });
      await tapKeys(page, ["A MaP", "K MiS"]);
      await expectCanvasShows(page, `tapped-AK-${viewport.width}`, snapshot("tapped-AK", "AK"));
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen",
                   "the focus stays on the canvas");
      await page.close();
    }
  });

  test("a test series is taken by tapping, the review walked and the tutor quit", async () => {
    const page = await openTutor({ viewport: { width: 390, height: 844 }, touch: true, seed: 7 });
    await tapKeys(page, ["T Test", "V Valid", "T Test", "I Invalid"]);
    await expectCanvasShows(page, "tapped-test", snapshot("tapped-test", "TVTI", 7));
    await tapKeys(page, ["S Start over", "R Review", "SPACE Next", "SPACE Next"]);
    await expectCanvasShows(page, "tapped-review", snapshot("tapped-review", "TVTISR  ", 7));
    await tapKeys(page, ["S Stop"]);
    await page.getByRole("button", { name: "Q Quit", exact: true }).tap();
    await tapKeys(page, ["Q Tap again to quit"]);
    await expectCanvasShows(page, "tapped-quit", snapshot("tapped-quit", "TVTISR  SQ", 7));
    await page.getByRole("button", { name: "SPACE Continue" }).tap();
    await page.waitForSelector("body[data-session='ended']");
    assert.equal((await canvasStatus(page)).keysTaken, 11);
    assert.deepEqual(await keyButtons(page), [], "no key button after the end");
    assert.equal(await page.isVisible("#start-again"), true);
    await page.close();
  });

  test("at the review's last pair, SPACE is named for ending the review", async () => {
    const page = await openTutor({ viewport: { width: 390, height: 844 }, touch: true });
    const names = () => page.locator("#keys button:visible").allTextContents();
    await typeKeys(page, "R" + " ".repeat(62));
    assert.deepEqual(await names(), ["SPACE Next", "S Stop", "Q Quit"], "the 63rd pair");
    await typeKeys(page, " ");
    const last = "R" + " ".repeat(63);
    await expectCanvasShows(page, "review-last-pair", snapshot("review-last-pair", last));
    assert.deepEqual(await names(), ["SPACE End review", "S Stop", "Q Quit"], "the 64th pair");
    await tapKeys(page, ["SPACE End review"]);
    const keys = "R" + " ".repeat(64);
    await expectCanvasShows(page, "review-ended-by-tap", snapshot("review-ended-by-tap", keys));
    assert.deepEqual(await keyButtons(page), [...letters(""), "S", "R", "T", "Q"],
                     "the main screen again");
    await page.close();
  });

  test("Q asks for a second tap, which another key's tap or a pause forgets", async () => {
    const page = await openTutor({ viewport: { width: 390, height: 844 }, touch: true,
                                   clock: true });
    const quit = page.getByRole("button", { name: "Q Quit", exact: true });
    await quit.tap();
    assert.equal((await canvasStatus(page)).keysTaken, 0, "one tap of Q sends nothing");
    await tapKeys(page, ["A MaP"]);
    await quit.tap();
    await page.getByRole("button", { name: "Q Tap again to quit", exact: true }).waitFor();
    await page.clock.runFor(5000);
    await quit.waitFor();
    await quit.tap();
    assert.equal((await canvasStatus(page)).keysTaken, 1, "still only A");
    await tapKeys(page, ["Q Tap again to quit"]);
    assert.deepEqual(await keyButtons(page), ["SPACE"], "the farewell screen's Continue");
    await page.close();
  });

  test("a wide desktop window shows no key buttons", async () => {
    const page = await openTutor();
    assert.equal((await layoutOf(page)).keysShown, false);
    await page.close();
  });
});

// [SECTION] Help

describe("the help panel", () => {
  test("is closed at first, opens from its button and closes again", async () => {
    for (const touch of [false, true]) {
      const page = await openTutor(touch ? { viewport: { width: 390, height: 844 }, touch }
                                         : {});
      const help = page.locator("#help");
      const button = page.getByRole("button", { name: "Help", exact: true });
      assert.equal(await help.isVisible(), false);
      assert.equal(await button.getAttribute("aria-expanded"), "false");
      await (touch ? button.tap() : button.click());
      assert.equal(await help.isVisible(), true);
      assert.equal(await button.getAttribute("aria-expanded"), "true");
      const text = await help.textContent();
      for (const words of ["A = MaP", "All M are P", "Some … are not", "shaded",
                           "Undistributed middle term", "Total negation"]) {
        assert.ok(text.includes(words), `help says ${words}`);
      }
      await page.keyboard.press("Escape");
      assert.equal(await help.isVisible(), false, "Escape closes it");
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
      await button.click();
      await page.getByRole("button", { name: "Close" }).click();
      assert.equal(await help.isVisible(), false, "its Close button closes it");
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
      assert.equal((await canvasStatus(page)).keysTaken, 0, "the tutor got no key from it");
      await page.close();
    }
  });
});

describe("the help's words", () => {
  test("open with how to close it by touch on a touch screen, by keyboard on a desktop",
       async () => {
    for (const touch of [false, true]) {
      const page = await openTutor(touch ? { viewport: { width: 390, height: 844 }, touch }
                                         : {});
      await page.getByRole("button", { name: "Help", exact: true }).click();
      const paragraphs = await page.locator("#help > p:visible").allInnerTexts();
      if (touch) {
        assert.match(paragraphs[0], /^Close, at the top, goes back to the tutor\./);
        assert.doesNotMatch(paragraphs[0], /Escape|Tab/);
        assert.ok(paragraphs.some((words) => /^With a keyboard.*Escape.*Tab/.test(words)),
                  "the keyboard's words come after");
      } else {
        assert.match(paragraphs[0], /^Escape or Close goes back to the tutor\. Tab moves/);
        assert.ok(!paragraphs.some((words) => /^Close, at the top|^With a keyboard/.test(words)));
      }
      await page.close();
    }
  });

  test("name every mistake that a test names, the existential fallacy under the Boolean reading",
       async () => {
    const page = await openTutor();
    const terms = await page.evaluate(() => {
      const heading = [...document.querySelectorAll("#help h2")]
          .find((h) => h.textContent === "The mistakes a test names");
      const list = heading.nextElementSibling;
      return [...list.querySelectorAll("dt")].map((dt) => [dt.textContent,
                                                            dt.nextElementSibling.textContent]);
    });
    assert.deepEqual(terms.map(([term]) => term),
                     ["Total negation", "Unbalanced negation", "Undistributed middle term",
                      "Undistributed major term", "Undistributed minor term",
                      "Undistributed major/minor term", "Existential fallacy"]);
    assert.match(terms[6][1], /Boolean reading/);
    await page.close();
  });
});

describe("the Boolean reading", () => {
  // clang-format off
  const cases = [
    { name: "boolean-main-screen", keys: "" },
    { name: "boolean-diagram",     keys: "AI" },
    { name: "boolean-test",        keys: "TvTi", seed: 7 },
    { name: "boolean-review",      keys: "R  " },
    { name: "boolean-farewell",    keys: "q" },
  ];
  // clang-format on
  for (const { name, keys, seed } of cases) {
    test(`?reading=boolean shows what --reading boolean shows: ${JSON.stringify(keys)}`,
         async () => {
      const snap = snapshot(name, keys, seed, "boolean");
      const page = await openTutor({ seed, reading: "boolean" });
      await typeKeys(page, keys);
      await expectCanvasShows(page, name, snap);
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    });
  }

  test("is explained in the help and chosen there, which starts a new session", async () => {
    const page = await openTutor({ seed: 7 });
    await page.getByRole("button", { name: "Help", exact: true }).click();
    const text = await page.locator("#help").textContent();
    for (const words of ["Two readings", "Traditional", "Boolean", "AAI-1",
                         "existential fallacy"]) {
      assert.ok(text.includes(words), `help says ${words}`);
    }
    const traditional = page.getByRole("radio", { name: "Traditional" });
    const boolean = page.getByRole("radio", { name: "Boolean" });
    assert.equal(await traditional.isChecked(), true);
    assert.equal(await boolean.isChecked(), false);
    await boolean.click();
    await page.waitForURL((address) => address.searchParams.get("reading") === "boolean");
    await page.waitForSelector("canvas[data-waiting='true']");
    assert.equal(new URL(page.url()).searchParams.get("seed"), "7", "the seed is kept");
    await expectCanvasShows(page, "boolean-chosen", snapshot("boolean-chosen", "", 7, "boolean"));
    await page.getByRole("button", { name: "Help", exact: true }).click();
    assert.equal(await page.getByRole("radio", { name: "Boolean" }).isChecked(), true);
    await page.getByRole("radio", { name: "Traditional" }).click();
    await page.waitForURL((address) => !address.searchParams.has("reading"));
    await page.waitForSelector("canvas[data-waiting='true']");
    await expectCanvasShows(page, "traditional-chosen", snapshot("traditional-chosen", "", 7));
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  // The reading named in the address, in any case; a name that is no reading runs the
  // traditional one and says so beside the picture, never on the tutor's screen.
  // clang-format off
  const named = [
    { reading: "Boolean",     runs: "boolean" },
    { reading: "BOOLEAN",     runs: "boolean" },
    { reading: "Traditional", runs: "traditional" },
    { reading: "modern",      runs: "traditional", notice: '"modern"' },
    { reading: "<b>bogus</b>", runs: "traditional", notice: '"<b>bogus</b>"' },
    { reading: "a".repeat(30), runs: "traditional", notice: `"${"a".repeat(24)}…"` },
  ];
  // clang-format on
  for (const { reading, runs, notice } of named) {
    test(`?reading=${reading.slice(0, 12)} runs the ${runs} reading` +
         (notice === undefined ? "" : " and says that the name is none"), async () => {
      for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 },
                              { width: 844, height: 390 }]) {
        const touch = viewport.width < 1280;
        const page = await openTutor({ reading, viewport, touch });
        await typeKeys(page, "AI");
        const name = `reading-${runs}-${viewport.width}`;
        await expectCanvasShows(page, name, snapshot(name, "AI", undefined, runs));
        await page.click("#help-button");
        assert.equal(await page.getByRole("radio", { name: runs, exact: false }).isChecked(), true);
        await page.click("#help-close");
        const shown = page.locator("#reading-notice");
        if (notice === undefined) {
          assert.equal(await shown.isVisible(), false);
        } else {
          assert.equal(await shown.textContent(), `The reading ${notice} was not recognised: ` +
                                                   "the traditional reading is in force.");
          assert.equal(await shown.getAttribute("role"), "status");
          const box = await shown.boundingBox();
          const picture = await page.locator("#screen").boundingBox();
          const apart = box.y >= picture.y + picture.height || box.x >= picture.x + picture.width;
          assert.ok(apart, `${JSON.stringify(viewport)}: the notice at ${JSON.stringify(box)} ` +
                           `is on the picture at ${JSON.stringify(picture)}`);
          assert.ok(box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
                    `${JSON.stringify(viewport)}: the notice is on the screen`);
        }
        await page.close();
      }
    });
  }
});

// [SECTION] Why?

// The form whose verdict the snapshot tool shows after these keys, as the verdict names it.
function answeredFormOfSnap(keys, seed) {
  const text = execFileSync(snapTool, ["--keys", keys, "--seed", String(seed), "--text"],
                            { encoding: "utf8" });
  const verdict = /This ([AEIO]{3}-[1-4]) argument form is (VALID|INVALID)\./.exec(text);
  assert.ok(verdict !== null, `no verdict after ${keys}`);
  return verdict[1];
}

// What `syllogrid --explain` says of a form, as the page's two paragraphs: the verdict with
// the rules, and the counterexample of an invalid form.
function explainedParagraphs(form, extra = []) {
  const line = execFileSync(syllogridProgram, ["--explain", form, ...extra],
                            { encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" } })
      .trimEnd();
  const at = line.indexOf(" For example: ");
  return at < 0 ? [line] : [line.slice(0, at), line.slice(at + 1)];
}

describe("Why?", () => {
  test("after each verdict of a series, says why of the form just asked, as --explain does",
       async () => {
    const page = await openTutor({ seed: 7 });
    const button = page.getByRole("button", { name: "Why?" });
    const panel = page.locator("#why");
    const said = () => page.locator("#why-text p").allTextContents();
    assert.equal(await button.isVisible(), false, "no Why? before a test");
    let keys = "";
    for (const answer of ["v", "i", "v"]) {
      await typeKeys(page, "T");
      keys += "T";
      assert.equal(await button.isVisible(), false, "no Why? while the question waits");
      await typeKeys(page, answer);
      keys += answer;
      const form = answeredFormOfSnap(keys, 7);
      assert.equal(await button.isVisible(), true, `Why? after the verdict on ${form}`);
      assert.equal(await button.getAttribute("aria-expanded"), "false");
      await button.click();
      assert.equal(await panel.isVisible(), true);
      assert.equal(await button.getAttribute("aria-expanded"), "true");
      assert.deepEqual(await said(), explainedParagraphs(form), form);
      assert.equal(await page.locator("#why-text").getAttribute("aria-live"), "polite");
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen",
                   "a click leaves the focus on the canvas");
      await page.keyboard.press("Escape");
      assert.equal(await panel.isVisible(), false, "Escape closes it");
      assert.deepEqual(await said(), [], "a closed panel says nothing");
    }
    // The panel is beside the tutor's screen, not in it: the canvas shows what the snapshot
    // tool shows, with the panel open.
    await button.click();
    await expectCanvasShows(page, "why-open", snapshot("why-open", keys, 7));
    // The next question takes the button and the panel away.
    await typeKeys(page, "T");
    assert.equal(await button.isVisible(), false);
    assert.equal(await panel.isVisible(), false);
    assert.equal((await canvasStatus(page)).keysTaken, keys.length + 1,
                 "the tutor got no key from the button or Escape");
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  test("is reached with the keyboard and closed by its own button, the focus back on the canvas",
       async () => {
    const page = await openTutor({ seed: 73 });
    await typeKeys(page, "Ti");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "why-button",
                 "the first control after the canvas");
    await page.keyboard.press("Enter");
    assert.equal(await page.isVisible("#why"), true);
    const form = answeredFormOfSnap("Ti", 73);
    assert.deepEqual(await page.locator("#why-text p").allTextContents(),
                     explainedParagraphs(form));
    await page.locator("#why-close").click();
    assert.equal(await page.isVisible("#why"), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    // "S" starts over: no verdict, no Why?.
    await typeKeys(page, "S");
    assert.equal(await page.isVisible("#why-button"), false);
    await page.close();
  });

  test("follows the reading: under the Boolean one, Celaront's existential fallacy", async () => {
    // Seed 10 asks EAO-1 (Celaront) first under the Boolean reading.
    const page = await openTutor({ seed: 10, reading: "boolean" });
    await typeKeys(page, "Ti");
    const snapText = execFileSync(snapTool, ["--keys", "Ti", "--seed", "10", "--reading",
                                             "boolean", "--text"], { encoding: "utf8" });
    assert.match(snapText, /This EAO-1 argument form is INVALID\./);
    await page.getByRole("button", { name: "Why?" }).click();
    const said = await page.locator("#why-text p").allTextContents();
    assert.deepEqual(said, explainedParagraphs("EAO-1", ["--reading", "boolean"]));
    assert.match(said[0], /^EAO-1 \(Celaront\) is invalid: existential fallacy\.$/);
    assert.match(said[1], /unicorns/);
    await page.close();
  });

  // In a context without a service worker, which would fetch the module for itself.
  async function pageWithoutWorker() {
    const context = await browser.newContext({ serviceWorkers: "block" });
    const page = await context.newPage();
    page.close = () => context.close();
    return page;
  }

  test("comes from a module asked for once the first frame is drawn, and is there when it comes",
       async () => {
    const page = await pageWithoutWorker();
    page.pageErrors = [];
    page.on("pageerror", (error) => page.pageErrors.push(error));
    let framesWhenAsked = null;
    let releaseWhy;
    const whyHeld = new Promise((resolve) => { releaseWhy = resolve; });
    await page.route("**/syllogrid-why.wasm", async (route) => {
      framesWhenAsked ??= await page.evaluate(
          () => Number(document.getElementById("screen").dataset.framesDrawn));
      await whyHeld;
      await route.continue();
    });
    await page.goto(server.origin + "/?seed=7");
    // The tutor starts and takes keys while the module is still on its way.
    await page.waitForSelector("canvas[data-waiting='true']");
    await typeKeys(page, "Tv");
    assert.ok(framesWhenAsked >= 1, `asked for with ${framesWhenAsked} frames drawn`);
    const button = page.getByRole("button", { name: "Why?" });
    assert.equal(await button.isVisible(), false, "no Why? without its analysis");
    releaseWhy();
    await button.waitFor();
    await button.click();
    assert.deepEqual(await page.locator("#why-text p").allTextContents(),
                     explainedParagraphs(answeredFormOfSnap("Tv", 7)));
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  test("is left out, and the tutor runs on, when its module cannot be loaded", async () => {
    for (const answer of [(route) => route.abort(), (route) => route.fulfill({ status: 404 }),
                          (route) => route.fulfill({ status: 200, body: "<html>" })]) {
      const page = await pageWithoutWorker();
      page.pageErrors = [];
      page.on("pageerror", (error) => page.pageErrors.push(error));
      await page.route("**/syllogrid-why.wasm", answer);
      await page.goto(server.origin + "/?seed=7");
      await page.waitForSelector("canvas[data-waiting='true']");
      await typeKeys(page, "Tv");
      assert.equal(await page.isVisible("#why-button"), false);
      await typeKeys(page, "T");
      const status = await canvasStatus(page);
      assert.equal(status.session, "running");
      assert.equal(status.keysTaken, 3);
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    }
  });

  for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }]) {
    test(`on a phone (${viewport.width}×${viewport.height}) stands clear of the picture, and ` +
         "opening Help closes it", async () => {
      const page = await openTutor({ seed: 7, viewport, touch: true });
      await tapKeys(page, ["T Test", "V Valid"]);
      const button = page.getByRole("button", { name: "Why?" });
      await button.tap();
      const panel = await page.locator("#why").boundingBox();
      const picture = await page.locator("#screen").boundingBox();
      const overlap = panel.x < picture.x + picture.width && picture.x < panel.x + panel.width &&
                      panel.y < picture.y + picture.height && picture.y < panel.y + panel.height;
      assert.ok(!overlap, `the panel ${JSON.stringify(panel)} covers the picture ` +
                          JSON.stringify(picture));
      assert.ok(panel.x >= 0 && panel.x + panel.width <= viewport.width + 0.5,
                `the panel is within the page's width: ${JSON.stringify(panel)}`);
      assert.deepEqual(await page.locator("#why-text p").allTextContents(),
                       explainedParagraphs(answeredFormOfSnap("Tv", 7)));
      await page.getByRole("button", { name: "Help", exact: true }).tap();
      assert.equal(await page.isVisible("#why"), false);
      assert.equal(await page.isVisible("#help"), true);
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    });
  }
});

// [SECTION] Screen readers

// The text rows the snapshot tool reads below the diagram, as the page repeats them: without
// the arrows that lead to a premise or an answer, and with runs of blanks made one.
function spokenRows(keys, seed) {
  const args = ["--keys", keys, "--text"];
  if (seed !== undefined) args.push("--seed", String(seed));
  const rows = execFileSync(snapTool, args, { encoding: "utf8" }).split("\n").slice(12, 25);
  return rows.map((row) => row.replace(/^-+>|-+>\s*$/g, "").replace(/ +/g, " ").trim())
             .filter((row) => row !== "");
}

async function accessibilityTree(page) {
  return page.locator("body").ariaSnapshot();
}

// The application that Chromium's accessibility tree has on the page, if any.
async function applicationNode(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  await session.detach();
  return nodes.find((n) => !n.ignored && n.role?.value === "application");
}

// The canvas as Chromium's accessibility tree has it: role, name and description.
async function canvasAccessibility(page) {
  const node = await applicationNode(page);
  assert.ok(node !== undefined, "an application on the page");
  return { role: node.role.value, name: node.name?.value ?? "",
           description: node.description?.value ?? "" };
}

// The snapshot tool's words for the diagram after these keys.
function describedBySnap(keys) {
  return execFileSync(snapTool, ["--keys", keys, "--describe"], { encoding: "utf8" }).trimEnd();
}

describe("a screen reader", () => {
  test("hears the canvas named and every question and verdict of a test", async () => {
    const page = await openTutor({ seed: 7 });
    const spoken = () => page.locator("#spoken p").allTextContents();
    let tree = await accessibilityTree(page);
    assert.match(tree, /application "Syllogrid: main screen"/);
    assert.deepEqual(await spoken(), spokenRows("", 7));

    await typeKeys(page, "T");
    const question = spokenRows("T", 7);
    assert.deepEqual(await spoken(), question);
    assert.ok(question.some((row) => row.startsWith("Is the above argument valid or invalid?")));
    tree = await accessibilityTree(page);
    assert.ok(tree.includes("Is the above argument valid or invalid?"), tree);
    const premises = question.slice(0, 2).join("; ");
    assert.ok(tree.includes(`application "Syllogrid: Venn diagram of ${premises}"`), tree);

    await typeKeys(page, "v");
    const verdict = spokenRows("Tv", 7);
    assert.deepEqual(await spoken(), verdict);
    assert.ok(verdict.some((row) => /argument form is (VALID|INVALID)\./.test(row)), verdict);
    tree = await accessibilityTree(page);
    for (const row of verdict.filter((row) => /form is|Score/.test(row))) {
      assert.ok(tree.includes(row), `${row} in ${tree}`);
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    await page.close();
  });

  test("hears the farewell screen's text, and after it nothing that asks for a key", async () => {
    const page = await openTutor();
    await typeKeys(page, "q");
    const tree = await accessibilityTree(page);
    assert.match(tree, /application "Syllogrid: Thanks for using SYLLOGRID 2\.1"/);
    assert.ok((await page.locator("#spoken p").allTextContents())
                  .includes("Press any key to continue."));
    await typeKeys(page, "x");
    assert.equal(await applicationNode(page), undefined, "the ended picture is no longer there");
    assert.deepEqual(await page.locator("#spoken p").allTextContents(), []);
    assert.doesNotMatch(await accessibilityTree(page), /press any key/i);
    assert.match(await accessibilityTree(page), /status:\s+- paragraph: This session has ended\./);
    await page.close();
  });

  test("is told what the diagram shows, as the canvas's description", async () => {
    const page = await openTutor();
    // clang-format off
    const cases = [
      { keys: "",  words: "Nothing is shaded. There is no x." },
      { keys: "E", words: "Shaded, so empty: P and M but not S; S, P and M. There is no x." },
      { keys: "O", words: "Shaded, so empty: P and M but not S; S, P and M. An x in M but " +
                          "neither S nor P. From existential import, an x on a line: something " +
                          "is either in P but neither S nor M, or in S and P but not M. From " +
                          "existential import, an x on a line: something is either in M but " +
                          "neither S nor P, or in S and M but not P." },
      { keys: "S", words: "Nothing is shaded. There is no x." },
      { keys: "q", words: "No diagram is shown." },
    ];
    // clang-format on
    for (const { keys, words } of cases) {
      await typeKeys(page, keys);
      const canvas = await canvasAccessibility(page);
      assert.equal(canvas.role, "application", keys);
      assert.equal(canvas.description, words, `after ${keys}`);
    }
    await page.close();
  });
});

// The diagram's part of a 640×200 picture of colour numbers: the circles, their labels and
// every mark, clear of the review's counter and the title block.
function diagramPart(indices) {
  const part = [];
  for (let y = 4; y < 90; ++y) part.push(...indices.subarray(640 * y + 128, 640 * y + 328));
  return part.join(",");
}

// Over the review's 64 pairs, the page tells two diagrams apart exactly when the snapshot tool
// draws them differently: its accessible text, with the premises' own sentences taken out, is
// the same for two pairs exactly when their pictures are.
test("the review's 64 pairs: as many descriptions as pictures, the snapshot tool's words",
     async () => {
  const page = await openTutor();
  await typeKeys(page, "R");
  const wordsOfPicture = new Map();
  const pictureOfWords = new Map();
  for (let step = 1; step <= 64; ++step) {
    const keys = "R" + " ".repeat(step - 1);
    const snap = snapshot(`review-${step}`, keys);
    const picture = diagramPart(snap.indices);
    const premises = spokenRows(keys).slice(0, 2);
    const canvas = await canvasAccessibility(page);
    let name = canvas.name;
    for (const premise of premises) {
      assert.ok(name.includes(premise), `${step}: ${name} names ${premise}`);
      name = name.replace(premise, "");
    }
    const text = `${name} | ${canvas.description}`;
    assert.equal(canvas.description, describedBySnap(keys), `step ${step}`);
    assert.equal(wordsOfPicture.get(picture) ?? text, text, `step ${step}: same picture`);
    assert.equal(pictureOfWords.get(text) ?? picture, picture, `step ${step}: same words`);
    wordsOfPicture.set(picture, text);
    pictureOfWords.set(text, picture);
    assert.deepEqual((await canvasDifferences(page, snap)).slice(0, 8), [],
                     `step ${step}: the pixels`);
    if (step < 64) await typeKeys(page, " ");
  }
  assert.equal(wordsOfPicture.size, 36);
  assert.equal(pictureOfWords.size, 36);
  await page.close();
});

// [SECTION] The keyboard, landmarks and axe-core

describe("the keyboard", () => {
  for (const touch of [false, true]) {
    test(`Tab leaves the canvas and Shift+Tab comes back${touch ? ", with key buttons" : ""}`,
         async () => {
      const page = await openTutor(touch ? { viewport: { width: 390, height: 844 }, touch } : {});
      const focused = () => page.evaluate(() => document.activeElement.id ||
                                                document.activeElement.textContent);
      await typeKeys(page, "<Esc>");
      await page.keyboard.press("Tab");
      assert.equal(await focused(), "help-button");
      if (touch) {
        await page.keyboard.press("Tab");
        assert.equal(await focused(), "A MaP", "then the key buttons");
        await page.keyboard.press("Shift+Tab");
      }
      await page.keyboard.press("Shift+Tab");
      assert.equal(await focused(), "screen");
      assert.equal((await canvasStatus(page)).keysTaken, 1, "the tutor got Esc, not Tab");
      await typeKeys(page, "A");
      await expectCanvasShows(page, `tabbed-${touch}`, snapshot("tabbed", "<Esc>A"));
      await page.close();
    });
  }

  test("Enter on a key button whose key makes it go leaves the focus on the canvas",
       async () => {
    // A narrow window has the key buttons and a keyboard.
    const page = await openTutor({ viewport: { width: 500, height: 700 }, seed: 7 });
    const focused = () => page.evaluate(() => document.activeElement.id);
    // K completes the entry, after which no letter applies.
    await typeKeys(page, "A");
    await page.getByRole("button", { name: "K MiS", exact: true }).focus();
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("letter-keys").hidden);
    assert.equal(await focused(), "screen");
    // T asks a question, whose buttons are others.
    await page.getByRole("button", { name: "T Test", exact: true }).focus();
    await page.keyboard.press("Enter");
    await page.getByRole("button", { name: "V Valid", exact: true }).waitFor();
    assert.equal(await focused(), "screen");
    await typeKeys(page, "v");
    await expectCanvasShows(page, "entered-by-buttons", snapshot("entered-by-buttons", "AKTv", 7));
    await page.close();
  });

  test("Enter on Help opens it, Escape closes it with the focus back on the canvas",
       async () => {
    const page = await openTutor();
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    assert.equal(await page.isVisible("#help"), true);
    assert.match(await page.textContent("#help"), /Escape or Close goes back to the tutor/);
    await page.keyboard.press("Tab");
    await page.keyboard.press("Escape");
    assert.equal(await page.isVisible("#help"), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    assert.equal((await canvasStatus(page)).keysTaken, 0);
    await page.close();
  });
});

describe("axe-core", () => {
  const axeSource = readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)),
                                           "node_modules/axe-core/axe.min.js"), "utf8");
  // clang-format off
  const sizes = [
    { name: "desktop",  viewport: { width: 1280, height: 720 }, touch: false },
    { name: "upright",  viewport: { width: 390,  height: 844 }, touch: true },
    { name: "sideways", viewport: { width: 844,  height: 390 }, touch: true },
  ];
  const modes = [
    { name: "the main screen",   keys: "AK" },
    { name: "a test question",   keys: "T" },
    { name: "the review",        keys: "R " },
    { name: "the farewell",      keys: "q" },
    { name: "the session ended", keys: "q " },
    { name: "the help open",     keys: "", help: true },
    { name: "a verdict's why",   keys: "Tv", why: true },
    { name: "an unknown reading", keys: "", reading: "bogus" },
  ];
  // clang-format on
  for (const { name, viewport, touch } of sizes) {
    test(`reports no violation on the page, ${name}`, async () => {
      for (const mode of modes) {
        const page = await openTutor({ viewport, touch, seed: 7, reading: mode.reading });
        await typeKeys(page, mode.keys);
        if (mode.help) await page.click("#help-button");
        if (mode.why) await page.click("#why-button");
        await page.addScriptTag({ content: axeSource });
        const violations = await page.evaluate(async () => (await axe.run()).violations
            .map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(" ")}`));
        assert.deepEqual(violations, [], `${mode.name}, ${name}`);
        await page.close();
      }
    });
  }
});

// [SECTION] Offline, from the server's root and from a sub-folder

describe("without a network", () => {
  let parentServer;
  before(async () => {
    parentServer = await startStaticServer(path.dirname(distFolder));
  });
  after(async () => {
    await parentServer?.close();
  });

  for (const where of ["root", "sub-folder"]) {
    test(`the page opened once from the server's ${where} starts again and runs`, async () => {
      const address = where === "root" ? server.origin + "/"
                                       : `${parentServer.origin}/${path.basename(distFolder)}/`;
      const page = await openTutor({ address });
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await page.waitForFunction(async () => {
        const names = await caches.keys();
        if (names.length !== 1) return false;
        return (await (await caches.open(names[0])).keys()).length === 6;
      });
      await page.context().setOffline(true);
      await page.reload();
      await page.waitForSelector("canvas[data-waiting='true']");
      await typeKeys(page, "AK");
      await expectCanvasShows(page, `offline-${where}`, snapshot(`offline-${where}`, "AK"));
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    });
  }
});

// [SECTION] A new version of the page, and the page in a sandboxed frame

// The built page as version `name`, in a folder of its own: its page, script and code marked
// with the name (the code by a custom section of that name, which WebAssembly passes over),
// and its service worker given that version, as a build of other sources would be.
function pageVersion(name) {
  const folder = mkdtempSync(path.join(outputFolder, `${name}-`));
  for (const file of readdirSync(distFolder)) {
    copyFileSync(path.join(distFolder, file), path.join(folder, file));
  }
  const edit = (file, change) => {
    const where = path.join(folder, file);
    writeFileSync(where, change(readFileSync(where)));
  };
  edit("index.html", (bytes) => Buffer.from(String(bytes).replace("<title>Syllogrid</title>",
                                                                     `<title>${name}</title>`)));
  edit("syllogrid.js", (bytes) => Buffer.concat([bytes, Buffer.from(`\n// ${name}\n`)]));
  edit("syllogrid.wasm", (bytes) => Buffer.concat(
      [bytes, Buffer.from([0, name.length + 1, name.length]), Buffer.from(name)]));
  edit("sw.js", (bytes) => Buffer.from(
      String(bytes).replace(/const Version = "[^"]*"/, `const Version = "${name}"`)));
  return folder;
}

// Each cache of the page's origin, with the versions that its marked files (the page, its
// script and its code) carry and the number of files in it.
function cachedVersions(page, names) {
  return page.evaluate(async (names) => {
    const found = {};
    for (const cacheName of await caches.keys()) {
      const cache = await caches.open(cacheName);
      const requests = await cache.keys();
      const versions = new Set();
      for (const request of requests) {
        if (!/\/(index\.html|syllogrid\.js|syllogrid\.wasm)?$/.test(new URL(request.url).pathname)) {
          continue;
        }
        const text = new TextDecoder("latin1").decode(
            await (await cache.match(request)).arrayBuffer());
        for (const name of names) if (text.includes(name)) versions.add(name);
      }
      found[cacheName] = { files: requests.length, versions: [...versions].sort() };
    }
    return found;
  }, names);
}

// Asks the browser to look for a new service worker now, and how its install ended:
// "activated", "redundant" (it failed), or "unchanged" when there is no new one.
function updateWorker(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise((resolve) => {
      registration.addEventListener("updatefound", () => resolve(registration.installing),
                                    { once: true });
      setTimeout(() => resolve(null), 10000);
    });
    await registration.update().catch(() => {});
    const worker = await found;
    if (worker === null) return "unchanged";
    return new Promise((resolve) => {
      const ended = () => {
        if (worker.state === "activated" || worker.state === "redundant") resolve(worker.state);
      };
      worker.addEventListener("statechange", ended);
      ended();
    });
  }, undefined);
}

describe("a new version of the page", () => {
  test("takes over only once all its files are fetched, and no two versions mix", async () => {
    const [one, two] = ["syllogrid-test-one", "syllogrid-test-two"];
    const versioned = await startStaticServer(pageVersion(one));
    const context = await browser.newContext();
    const page = await context.newPage();
    const pageErrors = [];
    page.on("pageerror", (error) => pageErrors.push(error));
    const openAgain = async () => {
      await page.reload();
      await page.waitForSelector("canvas[data-waiting='true']");
      return page.title();
    };
    await page.goto(versioned.origin + "/");
    await page.waitForSelector("canvas[data-waiting='true']");
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const onlyOne = { [`syllogrid-${one}`]: { files: 7, versions: [one] } };
    assert.deepEqual(await cachedVersions(page, [one, two]), onlyOne);

    // The next version on the server, and its code's download cut short: the new worker
    // gives up, and the page stays the old version whole, on the network and off it.
    versioned.serve(pageVersion(two));
    versioned.dropNext("/syllogrid.wasm");
    assert.equal(await updateWorker(page), "redundant");
    assert.deepEqual(await cachedVersions(page, [one, two]), onlyOne);
    assert.equal(await openAgain(), one);
    await context.setOffline(true);
    assert.equal(await openAgain(), one);
    await typeKeys(page, "AK");
    assert.deepEqual(await canvasDifferences(page, snapshot("old-version", "AK")), []);
    await context.setOffline(false);

    // Fetched whole at the next try, the new version takes over, and the old one goes.
    assert.equal(await updateWorker(page), "activated");
    assert.deepEqual(await cachedVersions(page, [one, two]),
                     { [`syllogrid-${two}`]: { files: 7, versions: [two] } });
    assert.equal(await openAgain(), two);
    await typeKeys(page, "AK");
    assert.deepEqual(await canvasDifferences(page, snapshot("new-version", "AK")), []);
    assert.deepEqual(pageErrors, []);
    await context.close();
    await versioned.close();
  });
});

describe("in a sandboxed frame", () => {
  // A page of the same server that holds the tutor in <iframe sandbox="allow-scripts">: a
  // frame without an origin of its own, where the service worker is not to be had.
  async function openFramed(framing) {
    const page = await browser.newPage();
    page.pageErrors = [];
    page.on("pageerror", (error) => page.pageErrors.push(error));
    await page.route(`${framing.origin}/framed.html`, (route) => route.fulfill({
      contentType: "text/html",
      body: '<!doctype html><title>Framed</title>' +
            '<iframe sandbox="allow-scripts" src="/" width="700" height="320"></iframe>',
    }));
    await page.goto(`${framing.origin}/framed.html`);
    const frame = await (await page.waitForSelector("iframe")).contentFrame();
    await frame.waitForSelector("body:not([data-session='loading'])");
    return { page, frame };
  }

  test("runs without offline use, where its server lets the frame load its code", async () => {
    const framing = await startStaticServer(distFolder, { cors: true });
    const { page, frame } = await openFramed(framing);
    await frame.waitForSelector("canvas[data-waiting='true']");
    await frame.click("#screen");
    for (const key of browserKeys("AK")) await page.keyboard.press(key);
    await frame.waitForFunction(() => {
      const canvas = document.getElementById("screen");
      return canvas.dataset.keysTaken === "2" && canvas.dataset.waiting === "true";
    });
    assert.deepEqual(await canvasDifferences(frame, snapshot("framed", "AK")), []);
    assert.deepEqual(page.pageErrors, []);
    await page.close();
    await framing.close();
  });

  test("says why it cannot start where its server does not", async () => {
    const framing = await startStaticServer(distFolder);
    const { page, frame } = await openFramed(framing);
    await frame.waitForSelector("body[data-session='failed']");
    assert.equal(await frame.textContent("#session-message"),
                 "Syllogrid could not load its code into this sandboxed frame.");
    assert.deepEqual(page.pageErrors, []);
    await page.close();
    await framing.close();
  });
});
