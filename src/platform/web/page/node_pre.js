// Placed before everything else in quavelo.js: under node the .wasm and .data files are found
// beside quavelo.js, whatever the working folder, and the wasm is read from disk (node 20's
// fetch cannot read a file path). The page sets up its own Module before loading the script.
if (typeof process === 'object' && process.versions && process.versions.node) {
  var Module = typeof Module !== 'undefined' ? Module : {};
  Module['locateFile'] = function (name) { return require('path').join(__dirname, name); };
  Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'quavelo.wasm'));
}
