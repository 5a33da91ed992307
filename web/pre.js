// Runs inside the game's module before it starts.

// Saves live in the browser's IndexedDB: the save folder (and the home
// folder, where a per-user save folder would go) are read from it before the
// game starts, and written back after every finished save (fennrowPersist,
// called by the kit once a save file is whole).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ['/savedata', '/home/web_user'].forEach(function (dir) {
    try { FS.mkdir(dir); } catch (e) { /* already there */ }
    FS.mount(IDBFS, {}, dir);
  });
  Module['fennrowFS'] = FS; // for the browser test, which damages a stored save
  addRunDependency('fennrow-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('fennrow: cannot read the saves stored in this browser: ' + err);
    removeRunDependency('fennrow-saves');
  });
});

(function () {
  var syncing = false, again = false;
  Module['fennrowStoredSaves'] = 0; // finished writes to IndexedDB
  Module['fennrowPersist'] = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('fennrow: the save could not be stored in this browser: ' + err);
      else Module['fennrowStoredSaves']++;
      if (again) { again = false; Module['fennrowPersist'](); }
    });
  };
  Module['fennrowSaving'] = function () { return syncing || again; };
})();

// Frame costs (milliseconds from the end of one wait for the display to the
// start of the next, less the time the game slept in between) and the time
// slept, for the page's own frame report.
Module['frameCosts'] = [];
Module['frameSleeps'] = [];
Module['presentedFrames'] = 0;
Module['inputReads'] = 0;
Module['fennrowFrameCost'] = function (ms, slept) {
  var c = Module['frameCosts'], s = Module['frameSleeps'];
  Module['presentedFrames']++;
  c.push(ms);
  s.push(slept);
  if (c.length > 20000) { c.splice(0, 10000); s.splice(0, 10000); }
};
