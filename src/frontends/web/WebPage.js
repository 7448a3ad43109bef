// The page side of the browser front end, built into syllogrid.js ahead of the compiled
// tutor. It owns the canvas and the panels of index.html, turns the browser's key events and
// the taps on its key buttons into the tutor's key codes, queues them for
// WebFrontEnd::pollKey, and runs one session of the tutor after another. It offers the key
// buttons of what the tutor waits for, names the canvas and gives it the diagram in words as
// its description, repeats the screen's text rows for screen readers, says why after a test's
// verdict (the analysis of the form that WebFrontEnd names, behind the Why? button, from
// syllogrid-why.wasm, which it asks for once the first frame is drawn), and registers the
// service worker (sw.js) that keeps the page's files for use without a network. Tab is left
// to the browser, so the focus moves between the canvas and the page's controls.
//
// A key code is what WebFrontEnd turns into a key text: 1 to 255 is that one character,
// 256 plus a scan code is an extended key, and 0 means no key.
//
// The page reports its progress as data attributes, for people and tests alike: on the body,
// data-session is "loading", "running", "ended" or "failed"; on the canvas, data-keys-taken
// counts the keys handed to the tutor, data-waiting is "true" while the tutor waits for a
// key, and data-frames-drawn counts the frames drawn.

Module.syllogridPage = (() => {
  const ScreenWidth = 640;
  const ScreenHeight = 200;
  const Extended = 256;

  // The keys that have a name rather than a character. F5 and F12 are left out on purpose:
  // they keep their browser meaning (reload, developer tools), as do all keys not listed
  // here and every key pressed with Ctrl, Alt or Meta. ScanCode is the core's table of scan
  // codes, which the build writes into a script ahead of this one.
  // clang-format off
  const namedKeyCodes = new Map([
    ["Enter",      13],
    ["Escape",     27],
    ["Tab",        9],
    ["Backspace",  8],
    ["Home",       Extended + ScanCode.Home],
    ["ArrowUp",    Extended + ScanCode.Up],
    ["PageUp",     Extended + ScanCode.PgUp],
    ["ArrowLeft",  Extended + ScanCode.Left],
    ["ArrowRight", Extended + ScanCode.Right],
    ["End",        Extended + ScanCode.End],
    ["ArrowDown",  Extended + ScanCode.Down],
    ["PageDown",   Extended + ScanCode.PgDn],
    ["Insert",     Extended + ScanCode.Ins],
    ["Delete",     Extended + ScanCode.Del],
    ["F1",         Extended + ScanCode.F1],
    ["F2",         Extended + ScanCode.F2],
    ["F3",         Extended + ScanCode.F3],
    ["F4",         Extended + ScanCode.F4],
    ["F6",         Extended + ScanCode.F6],
    ["F7",         Extended + ScanCode.F7],
    ["F8",         Extended + ScanCode.F8],
    ["F9",         Extended + ScanCode.F9],
    ["F10",        Extended + ScanCode.F10],
    ["F11",        Extended + ScanCode.F11],
  ]);
  // clang-format on

  // The tutor's key code of a key event, or 0 when the key is the browser's.
  function keyCodeOf(event) {
    if (event.isComposing) return 0;
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return 0;
    const named = namedKeyCodes.get(event.key);
    if (named !== undefined) return named;
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code <= 126) return code;
    }
    return 0;
  }

  const body = document.body;
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", {alpha: false});
  const panel = document.getElementById("session");
  const message = document.getElementById("session-message");
  const startAgain = document.getElementById("start-again");
  const spoken = document.getElementById("spoken");
  const help = document.getElementById("help");
  const helpButton = document.getElementById("help-button");
  const diagramWords = document.getElementById("diagram-words");
  const why = document.getElementById("why");
  const whyButton = document.getElementById("why-button");
  const whyText = document.getElementById("why-text");

  const keyQueue = [];
  let wakeTutor = null;
  let keysTaken = 0;
  let framesDrawn = 0;

  function setWaiting(waiting) {
    canvas.dataset.waiting = waiting ? "true" : "false";
  }

  function countKeyTaken() {
    keysTaken += 1;
    canvas.dataset.keysTaken = String(keysTaken);
  }

  function queueKey(code) {
    if (wakeTutor !== null) {
      const wake = wakeTutor;
      wakeTutor = null;
      setWaiting(false);
      countKeyTaken();
      wake(code);
    } else {
      keyQueue.push(code);
    }
  }

  // The seed of ?seed=N, a whole number from 0 to 4294967295, or null for the clock.
  function seedFromAddress() {
    const text = new URLSearchParams(window.location.search).get("seed");
    if (text === null || !/^[0-9]{1,10}$/.test(text)) return null;
    const seed = Number(text);
    return seed <= 4294967295 ? seed : null;
  }

  // The reading that ?reading= names, in any case, else the traditional one: 1 and 0, as the
  // tutor numbers them. A name that is no reading is told of beside the picture, never
  // dropped without a word.
  const readings = ["traditional", "boolean"];
  const readingNamed = new URLSearchParams(window.location.search).get("reading") ?? "";
  const readingInForce = Math.max(0, readings.indexOf(readingNamed.toLowerCase()));
  if (readingNamed !== "" && readings.indexOf(readingNamed.toLowerCase()) < 0) {
    const characters = [...readingNamed];
    const shown = characters.length > 24 ? characters.slice(0, 24).join("") + "…" : readingNamed;
    const notice = document.getElementById("reading-notice");
    notice.textContent = `The reading "${shown}" was not recognised: the ` +
                         `${readings[readingInForce]} reading is in force.`;
    notice.hidden = false;
  }

  function showPanel(text, offerRestart) {
    message.textContent = text;
    startAgain.hidden = !offerRestart;
    panel.hidden = false;
    if (offerRestart) startAgain.focus();
  }

  function runSession() {
    body.dataset.session = "running";
    panel.hidden = true;
    canvas.focus();
    const seed = seedFromAddress();
    let session;
    try {
      session = Module.ccall("syllogridRunSession", null, ["number", "number", "number"],
                             [seed === null ? 0 : 1, seed === null ? 0 : seed,
                              readingInForce],
                             {async: true});
    } catch (error) {
      fail();
      return;
    }
    Promise.resolve(session)
        .then(() => {
          keyQueue.length = 0;
          body.dataset.session = "ended";
          // The canvas keeps the farewell screen's pixels, but the page no longer shows it
          // (index.html), nor any key button: nothing asks for a key.
          showKeys(-1, "");
          showWhy(0, 0);
          spoken.replaceChildren();
          showPanel("This session has ended.", true);
        }, fail);
  }

  canvas.dataset.keysTaken = "0";
  canvas.dataset.framesDrawn = "0";
  setWaiting(false);

  // A key for the tutor, from the keyboard or a key button; none once the session is over.
  function sendKey(code) {
    if (body.dataset.session === "ended" || body.dataset.session === "failed") return false;
    queueKey(code);
    return true;
  }

  canvas.addEventListener("keydown", (event) => {
    // Tab and Shift+Tab move the focus; the tutor has no use for them.
    const code = event.key === "Tab" ? 0 : keyCodeOf(event);
    if (code !== 0 && sendKey(code)) event.preventDefault();
  });

  // [SECTION] Key buttons: only those of the keys that do something where the tutor waits
  // (WebFrontEnd tells which at each poll), each sending the key a keyboard would and leaving
  // the focus where it was. On the main screen the premise letters stand in the order of the
  // tutor's menu; those the entry rules do not take now are dimmed while some still apply, and
  // the letters go once none does, as does a command that does nothing now (R in a test
  // series). Q asks for a second tap before it ends the tutor.
  const keysPanel = document.getElementById("keys");
  const letterGroup = document.createElement("div");
  const commandGroup = document.createElement("div");
  letterGroup.id = "letter-keys";
  commandGroup.id = "command-keys";
  keysPanel.append(letterGroup, commandGroup);
  // The command buttons of each wait, by the number of its KeyWait; at the review's last pair
  // SPACE ends the review.
  const commandKeys = [
    "S Start_over R Review T Test Q Quit",
    "V Valid I Invalid",
    "SPACE Next S Stop Q Quit",
    "SPACE Continue",
  ];
  const ReviewWait = 2;
  const LastReviewKeys = "SPACE End_review S Stop Q Quit";
  const QuitNote = "Quit";
  const QuitAgainNote = "Tap again to quit";
  let quitArmed = null;
  let shownCommands = null;

  function disarmQuit() {
    if (quitArmed === null) return;
    clearTimeout(quitArmed.timer);
    quitArmed.note.textContent = QuitNote;
    quitArmed = null;
  }

  function addKeyButtons(group, words) {
    const list = words.split(" ");
    for (let i = 0; i < list.length; i += 2) {
      const button = document.createElement("button");
      button.type = "button";
      button.append(list[i], " ");
      const note = document.createElement("small");
      note.textContent = list[i + 1].replace("_", " ");
      button.append(note);
      const key = list[i] === "SPACE" ? " " : list[i];
      button.dataset.key = key;
      button.addEventListener("pointerdown", (event) => event.preventDefault());
      button.addEventListener("click", () => {
        const again = quitArmed !== null && quitArmed.note === note;
        disarmQuit();
        if (key === "Q" && !again) {
          note.textContent = QuitAgainNote;
          quitArmed = { note, timer: setTimeout(disarmQuit, 4000) };
          return;
        }
        sendKey(key.charCodeAt(0));
      });
      group.append(button);
    }
  }
  addKeyButtons(letterGroup, "A MaP B PaM C MiP D PiM E MeP F PeM G MoP H PoM " +
                             "I MaS J SaM K MiS L SiM M MeS N SeM O MoS P SoM");

  // The buttons for a wait (-1 when the session is over) and the keys that act in it. A
  // keyboard's focus on a button that goes returns to the canvas.
  function showKeys(wait, keys, lastStep = false) {
    const hadFocus = keysPanel.contains(document.activeElement);
    const commands = wait < 0 ? "" : wait === ReviewWait && lastStep ? LastReviewKeys
                                                                      : commandKeys[wait];
    if (commands !== shownCommands) {
      disarmQuit();
      shownCommands = commands;
      commandGroup.replaceChildren();
      if (commands !== "") addKeyButtons(commandGroup, commands);
    }
    // The premise letters are the main screen's; the answer I is a command of its own.
    let lettersAct = false;
    for (const button of letterGroup.children) {
      button.disabled = wait !== 0 || !keys.includes(button.dataset.key);
      lettersAct = lettersAct || !button.disabled;
    }
    letterGroup.hidden = !lettersAct;
    for (const button of commandGroup.children) button.hidden = !keys.includes(button.dataset.key);
    const focused = document.activeElement;
    if (hadFocus && (focused === null || focused === body || focused.disabled ||
                     focused.closest("[hidden]") !== null)) {
      canvas.focus();
    }
  }

  // [SECTION] Help: opened by its button, closed by its own button or by Escape wherever the
  // focus is; the focus goes into it and back to the canvas.
  function showHelp(open) {
    if (open) showWhyPanel(false);
    help.hidden = !open;
    helpButton.setAttribute("aria-expanded", String(open));
    (open ? help : canvas).focus();
  }
  helpButton.addEventListener("click", () => showHelp(help.hidden));
  document.getElementById("help-close").addEventListener("click", () => showHelp(false));
  document.addEventListener("keydown", (event) => {
    if (event.key !== "Escape" || (help.hidden && why.hidden)) return;
    event.stopPropagation();
    if (!help.hidden) showHelp(false);
    if (!why.hidden) {
      showWhyPanel(false);
      canvas.focus();
    }
  }, true);

  // The reading's control shows the reading in force; choosing the other opens the page again
  // with it in the address (the seed kept), which starts a new session.
  for (const choice of document.querySelectorAll("input[name='reading']")) {
    choice.checked = choice.value === readings[readingInForce];
    choice.addEventListener("change", () => {
      const address = new URL(window.location.href);
      if (choice.value === "boolean") {
        address.searchParams.set("reading", "boolean");
      } else {
        address.searchParams.delete("reading");
      }
      window.location.assign(address.href);
    });
  }

  // [SECTION] Why?: while a test's verdict is on the screen, WebFrontEnd names the form just
  // asked, and the Why? button under the picture shows its analysis in a panel beside the
  // tutor's screen. Its words go to a live region of their own as the panel opens, so that a
  // screen reader says them; a tap leaves the focus where it was, so that the keys still
  // reach the tutor. The button and the panel go as soon as the verdict does.
  let whyLines = [];

  function showWhyPanel(open) {
    why.hidden = !open;
    body.classList.toggle("why-open", open);
    whyButton.setAttribute("aria-expanded", String(open));
    whyText.replaceChildren();
    if (!open) return;
    help.hidden = true;
    helpButton.setAttribute("aria-expanded", "false");
    for (const line of whyLines) {
      const paragraph = document.createElement("p");
      paragraph.textContent = line;
      whyText.append(paragraph);
    }
  }

  function setWhy(text) {
    const focused = why.contains(document.activeElement) || document.activeElement === whyButton;
    whyLines = text === "" ? [] : text.split("\n");
    whyButton.hidden = whyLines.length === 0;
    showWhyPanel(false);
    if (focused && whyButton.hidden) canvas.focus();
  }

  // The analysis is a module of its own, without a runtime of its own: syllogridWhy(form,
  // reading) leaves the text in its memory, as UTF-8 ending in a NUL. It is asked for once the
  // tutor's first frame is drawn, which does not wait for it; a verdict that comes before it
  // has arrived gets its Why? as it arrives. A module that cannot be loaded leaves the page
  // without Why? and the tutor running.
  let whyTextOf = null;
  function loadWhy() {
    whyTextOf = fetch(new URL("syllogrid-why.wasm", wasmAddress))
        .then((response) => {
          if (!response.ok) throw new Error(`syllogrid-why.wasm: ${response.status}`);
          return response.arrayBuffer();
        })
        .then((bytes) => WebAssembly.instantiate(bytes, {
          wasi_snapshot_preview1: {
            proc_exit: () => { throw new Error("syllogrid-why.wasm stopped"); },
          },
        }))
        .then(({instance}) => {
          const why = instance.exports;
          why._initialize();
          return (form, reading) => {
            const memory = new Uint8Array(why.memory.buffer);
            const start = why.syllogridWhy(form, reading);
            const end = memory.indexOf(0, start);
            return new TextDecoder().decode(memory.subarray(start, end));
          };
        });
    whyTextOf.catch(() => {});
  }

  // The Why? of a form (a catalogue index; 0 for none) under a reading (the tutor's number).
  let whyAsked = 0;
  function showWhy(form, reading) {
    const asked = ++whyAsked;
    if (form === 0 || whyTextOf === null) {
      setWhy("");
      return;
    }
    whyTextOf.then((textOf) => {
      if (asked === whyAsked) setWhy(textOf(form, reading));
    }, () => {});
  }
  whyButton.addEventListener("pointerdown", (event) => event.preventDefault());
  whyButton.addEventListener("click", () => showWhyPanel(why.hidden));
  document.getElementById("why-close").addEventListener("click", () => {
    showWhyPanel(false);
    canvas.focus();
  });

  // [SECTION] What the screen says: the canvas is named for what it shows and described by the
  // diagram's words, and the text rows below the diagram (all rows of a screen without the
  // diagram) are repeated in a live region, one paragraph a row, each rewritten only when it
  // changes.
  function showText(text, words) {
    diagramWords.textContent = words;
    const rows = text.split("\n").slice(0, 25);
    // The diagram's frame is no text, so its top row reads blank.
    const framed = rows[0].trim() === "";
    const said = [];
    for (const row of framed ? rows.slice(12) : rows) {
      const words = row.replace(/^-+>|-+>\s*$/g, "").replace(/ +/g, " ").trim();
      if (words !== "") said.push(words);
    }
    const premises = rows.slice(12, 14).filter((row) => /^-+>/.test(row))
                         .map((row) => row.replace(/^-+>/, "").trim());
    canvas.setAttribute("aria-label",
        !framed ? `Syllogrid: ${said[0] ?? "blank screen"}`
        : premises.length > 0 ? `Syllogrid: Venn diagram of ${premises.join("; ")}`
        : "Syllogrid: main screen");
    while (spoken.children.length > said.length) spoken.lastChild.remove();
    said.forEach((words, i) => {
      const paragraph = spoken.children[i] ?? spoken.appendChild(document.createElement("p"));
      if (paragraph.textContent !== words) paragraph.textContent = words;
    });
  }
  canvas.addEventListener("mousedown", () => canvas.focus());
  startAgain.addEventListener("click", runSession);
  canvas.focus();

  // A page that cannot load, start or go on running the tutor says so instead of staying
  // blank or frozen, whatever fails: the code's download, its start (a script and a code of two
  // builds do not fit), or the tutor as it runs. A browser refuses to load syllogrid.wasm for a
  // page opened from a file, and for a sandboxed frame (whose origin is no origin) unless its
  // server allows that, so those cases are named.
  function fail() {
    const stage = body.dataset.session;
    if (stage === "failed") return;
    body.dataset.session = "failed";
    if (stage !== "loading") {
      showPanel("Syllogrid stopped because of an error.", false);
    } else if (window.location.protocol === "file:") {
      showPanel("Syllogrid must be opened from a web server, not from a file.", false);
    } else if (window.origin === "null") {
      showPanel("Syllogrid could not load its code into this sandboxed frame.", false);
    } else {
      showPanel("Syllogrid could not start in this browser.", false);
    }
  }
  window.addEventListener("error", fail);
  window.addEventListener("unhandledrejection", fail);

  // The page loads syllogrid.wasm itself, from beside syllogrid.js, so that a failed load is
  // seen, and so that a server which does not know the .wasm type serves it just as well.
  const wasmAddress = new URL("syllogrid.wasm", document.currentScript.src);
  Module.instantiateWasm = (imports, receiveInstance) => {
    fetch(wasmAddress)
        .then((response) => {
          if (!response.ok) throw new Error(`${wasmAddress}: ${response.status}`);
          return response.arrayBuffer();
        })
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receiveInstance(result.instance))
        .catch(fail);
    return {};
  };
  Module.onRuntimeInitialized = runSession;
  Module.onAbort = fail;

  // The service worker keeps the page's files, so that the page starts again without a
  // network; a browser without one, a page opened as a file, and a frame that may not have one
  // (a sandboxed one, where even asking for it throws) simply go without. The browser asks the
  // server for a new worker at every visit, past its own cache.
  try {
    if ("serviceWorker" in navigator && window.location.protocol !== "file:") {
      navigator.serviceWorker.register(new URL("sw.js", wasmAddress), {updateViaCache: "none"})
          .catch(() => {});
    }
  } catch {
    // No offline use here; the tutor runs all the same.
  }

  return {
    showText,
    showKeys,
    showWhy,
    drawFrame(rgbaBytes) {
      const pixels = new Uint8ClampedArray(rgbaBytes);
      context.putImageData(new ImageData(pixels, ScreenWidth, ScreenHeight), 0, 0);
      framesDrawn += 1;
      canvas.dataset.framesDrawn = String(framesDrawn);
      if (framesDrawn === 1) setTimeout(loadWhy);
    },
    takeKeyCode() {
      if (keyQueue.length === 0) return 0;
      countKeyTaken();
      return keyQueue.shift();
    },
    nextKeyCode() {
      return new Promise((resolve) => {
        wakeTutor = resolve;
        setWaiting(true);
      });
    },
  };
})();
