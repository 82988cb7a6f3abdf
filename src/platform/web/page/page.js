// The page's side of the browser build: the game's arguments (from the address's query, e.g.
// ?skip-tutorials&consent=accept), the loading bar, and the save export and import. Export packs
// the data folder's .dat files and prefs.json into one .tar; import checks every file of a .tar
// with the game's own decoders before anything is written, then writes them, copies the folder
// to IndexedDB and reloads the page so the game starts on them.
'use strict';

var QUAVELO_SAVES = '/persistent/quavelo';
// Larger than any real save folder by far; a bigger file is not ours.
var QUAVELO_IMPORT_LIMIT = 16 * 1024 * 1024;

function quaveloArguments(search) {
  var args = ['--data-dir', QUAVELO_SAVES];
  var query = new URLSearchParams(search);
  // Only these flags pass; nothing in the address becomes a path or a subcommand.
  if (query.has('skip-tutorials')) args.push('--skip-tutorials');
  var consent = query.get('consent');
  if (consent === 'accept' || consent === 'decline' || consent === 'ask') args.push('--consent', consent);
  var seed = query.get('seed');
  if (seed && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);
  return args;
}

function quaveloStatus(text) {
  document.getElementById('status').textContent = text;
}

var Module = {
  arguments: quaveloArguments(window.location.search),
  canvas: document.getElementById('canvas'),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.log(text); },
  setStatus: function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) {
      document.querySelector('#loading > div').style.width = (100 * m[1] / m[2]) + '%';
    }
    if (text) quaveloStatus(text.replace(/\s*\(.*\)$/, ''));
  },
  onRuntimeInitialized: function () {
    document.getElementById('loading').style.display = 'none';
    document.getElementById('export').disabled = false;
    quaveloStatus('');
  },
  totalDependencies: 0,
  monitorRunDependencies: function (left) {
    this.totalDependencies = Math.max(this.totalDependencies, left);
    var done = this.totalDependencies - left;
    document.querySelector('#loading > div').style.width =
        (this.totalDependencies ? 100 * done / this.totalDependencies : 100) + '%';
  },
};

// --- tar (ustar): 512-byte header, the bytes, padding to 512; two empty blocks end it --------
function quaveloTarBytes(files) {
  var blocks = [];
  var enc = new TextEncoder();
  files.forEach(function (f) {
    var h = new Uint8Array(512);
    var put = function (text, at, len) { h.set(enc.encode(text).subarray(0, len), at); };
    var octal = function (n, len) { return n.toString(8).padStart(len - 1, '0') + '\0'; };
    put(f.name, 0, 100);
    put(octal(0o600, 8), 100, 8);
    put(octal(0, 8), 108, 8);
    put(octal(0, 8), 116, 8);
    put(octal(f.data.length, 12), 124, 12);
    put(octal(Math.floor(Date.now() / 1000), 12), 136, 12);
    put('        ', 148, 8);
    h[156] = 48; // '0': a regular file
    put('ustar\0', 257, 6);
    put('00', 263, 2);
    var sum = 0;
    for (var i = 0; i < 512; ++i) sum += h[i];
    put(sum.toString(8).padStart(6, '0') + '\0 ', 148, 8);
    blocks.push(h, f.data, new Uint8Array((512 - f.data.length % 512) % 512));
  });
  blocks.push(new Uint8Array(1024));
  var size = blocks.reduce(function (n, b) { return n + b.length; }, 0);
  var out = new Uint8Array(size);
  var at = 0;
  blocks.forEach(function (b) { out.set(b, at); at += b.length; });
  return out;
}

// Files of a tar, or an error text. Only regular files; names are checked by the caller.
function quaveloTarUnpack(bytes) {
  var files = [];
  var dec = new TextDecoder();
  var at = 0;
  while (at + 512 <= bytes.length) {
    var h = bytes.subarray(at, at + 512);
    if (h.every(function (b) { return b === 0; })) return files;
    var text = function (from, len) {
      var s = dec.decode(h.subarray(from, from + len));
      var nul = s.indexOf('\0');
      return nul < 0 ? s : s.substring(0, nul);
    };
    var sum = 0;
    for (var i = 0; i < 512; ++i) sum += (i >= 148 && i < 156) ? 32 : h[i];
    if (parseInt(text(148, 8).trim(), 8) !== sum) return 'not a tar file (bad header checksum)';
    var size = parseInt(text(124, 12).trim() || '0', 8);
    var type = h[156];
    if (!(size >= 0) || at + 512 + size > bytes.length) return 'the tar file is cut short';
    if (type === 48 || type === 0) {
      files.push({ name: text(0, 100), data: bytes.slice(at + 512, at + 512 + size) });
    } else if (type !== 53) {
      return 'the tar file holds something other than plain files';
    }
    at += 512 + Math.ceil(size / 512) * 512;
  }
  return files;
}

function quaveloIsSaveName(name) {
  return name === 'prefs.json' || /^[A-Za-z0-9_]+\.dat$/.test(name);
}

function quaveloExport() {
  var files = [];
  FS.readdir(QUAVELO_SAVES).forEach(function (name) {
    if (!quaveloIsSaveName(name)) return;
    var path = QUAVELO_SAVES + '/' + name;
    if (!FS.isFile(FS.stat(path).mode)) return;
    files.push({ name: name, data: FS.readFile(path) });
  });
  var a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([quaveloTarBytes(files)], { type: 'application/x-tar' }));
  a.download = 'quavelo-saves.tar';
  document.body.appendChild(a);
  a.click();
  a.remove();
  quaveloStatus('Exported ' + files.length + ' files');
  return files.map(function (f) { return f.name; });
}

// Checks with the game's decoders, then writes; nothing is written when any file is refused.
function quaveloImport(bytes) {
  if (bytes.length > QUAVELO_IMPORT_LIMIT) return 'the file is larger than ' + QUAVELO_IMPORT_LIMIT + ' bytes';
  var files = quaveloTarUnpack(bytes);
  if (typeof files === 'string') return files;
  if (files.length === 0) return 'the tar file holds no saves';
  for (var i = 0; i < files.length; ++i) {
    var f = files[i];
    // The name in the archive is a file name to check, never a path to write to.
    if (!quaveloIsSaveName(f.name)) return f.name + ': not a save file name';
    var ptr = Module._malloc(f.data.length || 1);
    Module.HEAPU8.set(f.data, ptr);
    var problem = Module.ccall('quavelo_check_save_file', 'string', ['string', 'number', 'number'],
                               [f.name, ptr, f.data.length]);
    Module._free(ptr);
    if (problem) return f.name + ': ' + problem;
  }
  files.forEach(function (f) { FS.writeFile(QUAVELO_SAVES + '/' + f.name, f.data); });
  FS.syncfs(false, function (error) {
    if (error) { quaveloStatus('Import failed: ' + error); return; }
    window.location.reload();
  });
  return '';
}

document.getElementById('export').addEventListener('click', quaveloExport);
document.getElementById('import').addEventListener('change', function (e) {
  var file = e.target.files[0];
  if (!file) return;
  file.arrayBuffer().then(function (buffer) {
    var problem = quaveloImport(new Uint8Array(buffer));
    quaveloStatus(problem ? 'Import refused: ' + problem : 'Imported; restarting…');
    if (problem) console.log('import refused: ' + problem);
  });
  e.target.value = '';
});
