// Runs before the game's main starts. In a browser the data folder is an IndexedDB mirror: it is
// read in before main (a run dependency holds main back) and written out after every save or
// preference flush (quaveloPersist, called by the backend). Under node the host folder named by
// --data-dir (and --content-dir) is mounted as it is, so headless runs read and write real files.
var QUAVELO_DATA_DIR = '/persistent/quavelo';
Module['quaveloSyncs'] = 0;
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (ENVIRONMENT_IS_NODE) {
    var path = require('path');
    var hostFs = require('fs');
    var args = process.argv.slice(2);
    var mounted = {};
    var mountHost = function (dir) {
      var abs = path.resolve(dir);
      if (mounted[abs]) return;
      hostFs.mkdirSync(abs, { recursive: true, mode: 448 });
      FS.mkdirTree(abs);
      FS.mount(NODEFS, { root: abs }, abs);
      mounted[abs] = true;
    };
    for (var i = 0; i < args.length; ++i) {
      var a = args[i];
      var m = /^--(data-dir|content-dir)=(.*)$/.exec(a);
      if (m) mountHost(m[2]);
      else if ((a === '--data-dir' || a === '--content-dir') && i + 1 < args.length) mountHost(args[++i]);
    }
    // Relative paths (ledger, script, screenshot) resolve against the host's working folder.
    var cwd = process.cwd();
    if (cwd !== '/' && !mounted[cwd]) {
      try { FS.mkdirTree(cwd); FS.mount(NODEFS, { root: cwd }, cwd); FS.chdir(cwd); } catch (e) {}
    }
    return;
  }
  FS.mkdirTree(QUAVELO_DATA_DIR);
  FS.mount(IDBFS, {}, QUAVELO_DATA_DIR);
  addRunDependency('quavelo-saves');
  FS.syncfs(true, function (error) {
    if (error) err('saves: cannot read the browser copy of the data folder: ' + error);
    removeRunDependency('quavelo-saves');
  });
});

// One copy to IndexedDB at a time; a save during a copy asks for one more afterwards.
(function () {
  var busy = false;
  var again = false;
  Module['quaveloPersist'] = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) err('saves: cannot write the browser copy of the data folder: ' + error);
      else Module['quaveloSyncs']++;
      if (again) { again = false; Module['quaveloPersist'](); }
    });
  };
})();
