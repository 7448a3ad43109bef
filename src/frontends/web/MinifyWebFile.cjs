// Makes a file of the browser build smaller without changing what it does, as a build step:
//
//   node MinifyWebFile.cjs script FILE          the linked script, rewritten in place
//   node MinifyWebFile.cjs page SOURCE OUTPUT   the page, from its source
//
// A script goes through terser: the names of its functions and variables shortened, code
// that can never run dropped. A page loses its comments, its style sheet goes through
// clean-css, and every run of white space that holds a line break becomes one space, which
// the browser shows just as it showed the run. Both libraries come from Debian's node-terser
// and node-clean-css. The output is written to a temporary file and renamed into place, so a
// failed step leaves no half-written file; a script that cannot be minified is removed, so
// that the next build links it again rather than keeping it as it was.
"use strict";

const fs = require("node:fs");

function library(name, debianPackage) {
  try {
    return require(name);
  } catch (error) {
    throw new Error(`the JavaScript library ${name} is missing (Debian's ${debianPackage}; a ` +
                    "Node.js from elsewhere finds it only when NODE_PATH names the folder " +
                    "Debian installs it in)");
  }
}

function writeAtomically(file, text) {
  const temporary = `${file}.minifying`;
  fs.writeFileSync(temporary, text);
  fs.renameSync(temporary, file);
}

async function minifyScript(file) {
  try {
    const terser = library("terser", "node-terser");
    const source = fs.readFileSync(file, "utf8");
    // The script is a classic one: its top-level names are shortened too, since the page
    // reaches it only through the element ids and data attributes of index.html.
    const result = await terser.minify(source, {
      ecma: 2020,
      toplevel: true,
      compress: { passes: 2 },
      mangle: true,
      format: { comments: false },
    });
    writeAtomically(file, result.code);
  } catch (error) {
    fs.rmSync(file, { force: true });
    throw error;
  }
}

function minifyPage(source, output) {
  const CleanCSS = library("clean-css", "node-clean-css");
  let html = fs.readFileSync(source, "utf8");
  // White space is kept as it is inside these elements, so the page must not have them.
  const kept = /<(pre|textarea|script)\b[^>]*>[^<]/i.exec(html);
  if (kept !== null) {
    throw new Error(`${source}: a <${kept[1]}> with text of its own; this step would change it`);
  }
  html = html.replace(/<!--[\s\S]*?-->\s*/g, "");
  html = html.replace(/<style>([\s\S]*?)<\/style>/g, (_, sheet) => {
    const result = new CleanCSS({ level: 1 }).minify(sheet);
    if (result.errors.length > 0 || result.warnings.length > 0) {
      throw new Error(`${source}: ${[...result.errors, ...result.warnings].join("; ")}`);
    }
    return `<style>${result.styles}</style>`;
  });
  html = html.replace(/\s*\n\s*/g, " ").trim() + "\n";
  writeAtomically(output, html);
}

async function main() {
  const [kind, ...files] = process.argv.slice(2);
  if (kind === "script" && files.length === 1) {
    await minifyScript(files[0]);
  } else if (kind === "page" && files.length === 2) {
    minifyPage(files[0], files[1]);
  } else {
    console.error("usage: node MinifyWebFile.cjs script FILE | page SOURCE OUTPUT");
    process.exit(2);
  }
}

main().catch((error) => {
  console.error(`MinifyWebFile: ${error.message}`);
  process.exit(1);
});
