// ESLint's settings for the page's scripts (web/) and its browser tests (tests/web/), with the
// recommended rules. scripts/lint.sh runs it from the repository's root:
//   tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.mjs web tests/web
// (npm ci in tests/web installs it). Each file gets the globals of where it runs.
import { readFileSync } from "node:fs";

import js from "@eslint/js";
import globals from "globals";

// What emscripten's runtime gives the libraries linked into zubs.js with --js-library.
const emscripten = {
  mergeInto: "readonly",
  LibraryManager: "readonly",
  Module: "readonly",
  Asyncify: "readonly",
  HEAP32: "readonly",
  HEAPU32: "readonly",
  stringToUTF8: "readonly",
  stringToNewUTF8: "readonly",
  UTF8ToString: "readonly",
};

// A library's "$name" entries become globals of zubs.js by that name, which its functions call.
function libraryEntries(file) {
  const text = readFileSync(new URL(`../../${file}`, import.meta.url), "utf8");
  return Object.fromEntries([...text.matchAll(/^ {2}\$(\w+):/gm)].map((match) => [match[1], "readonly"]));
}

export default [
  js.configs.recommended,
  // The page's scripts, as the browser runs them (classic scripts, not modules).
  {
    files: ["web/*.js"],
    ignores: ["web/sw.js"],
    languageOptions: { sourceType: "script", globals: globals.browser },
  },
  // The service worker, in its own scope.
  {
    files: ["web/sw.js"],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
  },
  // The game's side of the page, inside zubs.js.
  ...["web/zubs_library.js", "web/comforts_library.js"].map((file) => ({
    files: [file],
    languageOptions: { globals: { ...emscripten, ...libraryEntries(file) } },
  })),
  // The local server, on Node.js.
  {
    files: ["web/*.mjs"],
    languageOptions: { globals: globals.node },
  },
  // The tests run on Node.js, and hand some of their functions to the page, in the browser.
  {
    files: ["tests/web/*.mjs"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
