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

// The content comes in sets (web/pack_content.py, listed in packs.json): the
// front-end set before the game starts, the others when the game first asks
// for one of their files (fennrowNeed, awaited by the kit behind the game's
// loading screen). A gzip-packed set is unpacked here: the server is not
// assumed to compress anything.
(function () {
  var listing = null, loaded = {}, loading = {}, owner = {};
  Module['fennrowFetchedBytes'] = 0; // content bytes fetched so far, for the test
  Module['fennrowSetsLoaded'] = []; // [name, ms it came in]
  Module['fennrowWaits'] = []; // each time the game waited for a set

  async function fetchWithProgress(url, progress) {
    var r = await fetch(url);
    if (!r.ok) throw new Error(url + ': ' + r.status + ' ' + r.statusText);
    var reader = r.body.getReader(), chunks = [];
    for (;;) {
      var c = await reader.read();
      if (c.done) break;
      chunks.push(c.value);
      Module['fennrowFetchedBytes'] += c.value.length;
      progress(c.value.length);
    }
    return new Blob(chunks);
  }

  async function unpacked(blob, gzip) {
    if (!gzip) return new Uint8Array(await blob.arrayBuffer());
    var stream = blob.stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  function install(set, bytes) {
    set.files.forEach(function (f) {
      var slash = f[0].lastIndexOf('/');
      if (slash > 0) FS.mkdirTree(f[0].slice(0, slash));
      FS.writeFile(f[0], bytes.subarray(f[1], f[1] + f[2]));
    });
  }

  // The sets the game is waiting for: the page shows how much of them is
  // left (a set fetched ahead in the background shows nothing).
  var waitedFor = {};
  function tellProgress() {
    var total = 0, got = 0, any = false;
    Object.keys(waitedFor).forEach(function (n) {
      any = true;
      total += listing.sets[n].bytes;
      got += listing.sets[n].got || 0;
    });
    if (Module['fennrowProgress']) Module['fennrowProgress'](got, total, !any);
  }

  function loadSet(n) {
    if (loaded[n]) return Promise.resolve();
    if (!loading[n]) {
      var set = listing.sets[n];
      set.got = 0;
      loading[n] = fetchWithProgress(set.url, function (bytes) {
        set.got += bytes;
        if (waitedFor[n]) tellProgress();
      }).then(function (blob) {
        return unpacked(blob, set.gzip);
      }).then(function (bytes) {
        install(set, bytes);
        loaded[n] = true;
        Module['fennrowSetsLoaded'].push([n, performance.now()]);
      });
      loading[n].catch(function () { delete loading[n]; });
    }
    return loading[n];
  }

  // Fetches the named sets while the game (or the start) waits for them.
  function loadSets(names) {
    names.forEach(function (n) { if (!loaded[n]) waitedFor[n] = true; });
    tellProgress();
    return Promise.all(names.map(loadSet)).finally(function () {
      names.forEach(function (n) { delete waitedFor[n]; });
      tellProgress();
    });
  }

  // The set a path (absolute, as the kit normalised it) is in, when that set
  // is not here yet; '' otherwise.
  function absolute(path) {
    var parts = [];
    ((path[0] === '/' ? '' : FS.cwd() + '/') + path).split(/[\\/]+/).forEach(function (p) {
      if (p === '..') parts.pop();
      else if (p && p !== '.') parts.push(p);
    });
    return '/' + parts.join('/');
  }
  Module['fennrowAsked'] = {}; // when the game first asked for a file of each set
  Module['fennrowSetToFetch'] = function (path) {
    var n = listing && owner[absolute(path).toLowerCase()];
    if (n && !(n in Module['fennrowAsked'])) Module['fennrowAsked'][n] = performance.now();
    return n && !loaded[n] ? n : '';
  };
  // An image whose set is not here yet: its size as w << 16 | h, and the set
  // starts coming in the background; 0 when it is here (or its size is not
  // listed, and the kit waits for it as for any other file).
  Module['fennrowComingImage'] = function (path) {
    var n = Module['fennrowSetToFetch'](path);
    var f = n && listing.sets[n].byPath[absolute(path).toLowerCase()];
    if (!f || !f[3]) return 0;
    loadSet(n).catch(function () {});
    return f[3] << 16 | f[4];
  };
  // Resolves with 1 once the set holding path is in, 0 when it could not be
  // fetched (the kit then reports the file missing, as on the desktop).
  Module['fennrowNeed'] = function (path) {
    var n = Module['fennrowSetToFetch'](path);
    if (!n) return Promise.resolve(1);
    Module['fennrowWaits'].push({set: n, path: path, frame: Module['presentedFrames'], at: performance.now()});
    return loadSets([n]).then(function () { return 1; }, function (e) {
      // A set listed ahead leaves no empty files behind: its files are missing.
      if ((listing.listedAhead || []).indexOf(n) >= 0)
        listing.sets[n].files.forEach(function (f) { try { FS.unlink(f[0]); } catch (x) { /* gone */ } });
      if (Module['fennrowFetchFailed']) Module['fennrowFetchFailed'](n, e);
      return 0;
    });
  };

  Module['preRun'].push(function () {
    addRunDependency('fennrow-content');
    fetch('packs.json', {cache: 'no-cache'}).then(function (r) {
      if (!r.ok) throw new Error('packs.json: ' + r.status);
      return r.json();
    }).then(function (j) {
      listing = j;
      Object.keys(j.sets).forEach(function (n) {
        j.sets[n].byPath = {};
        j.sets[n].files.forEach(function (f) {
          owner[f[0].toLowerCase()] = n;
          j.sets[n].byPath[f[0].toLowerCase()] = f;
        });
      });
      // A pack's files show as empty ones until their set is in, so that
      // the game lists the packs and languages there are without fetching
      // them; its first read of one fetches the set (the kit asks first).
      (j.listedAhead || []).forEach(function (n) {
        j.sets[n].files.forEach(function (f) {
          var slash = f[0].lastIndexOf('/');
          if (slash > 0) FS.mkdirTree(f[0].slice(0, slash));
          FS.writeFile(f[0], new Uint8Array(0));
        });
      });
      return loadSets(j.first);
    }).then(function () {
      removeRunDependency('fennrow-content');
    }, function (e) {
      if (Module['fennrowFetchFailed']) Module['fennrowFetchFailed']('front', e);
      else console.error('fennrow: the game\'s files could not be fetched: ' + e);
    });
  });
})();

// The module comes gzip-packed (fennrow.wasm.gz) and is unpacked here.
Module['instantiateWasm'] = function (imports, receive) {
  fetch('fennrow.wasm.gz').then(function (r) {
    if (!r.ok) throw new Error('fennrow.wasm.gz: ' + r.status);
    return new Response(r.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
  }).then(function (bytes) {
    return WebAssembly.instantiate(bytes, imports);
  }).then(function (r) {
    receive(r.instance, r.module);
  }, function (e) {
    if (Module['fennrowFetchFailed']) Module['fennrowFetchFailed']('fennrow.wasm.gz', e);
    else console.error('fennrow: the game could not be started: ' + e);
  });
  return {};
};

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

// Saves you can take with you: save.sav, KEY.sav and settings.ini of the
// save folder as one file (the layout `fennrow --import FILE` reads on the
// desktop: a header line, then per file its name and size, the bytes and a
// line end). An imported file is handed to the game itself on the next start
// (--import), which checks it and refuses a damaged one with a message.
(function () {
  var FOLDER = '/savedata', NAMES = ['save.sav', 'KEY.sav', 'settings.ini'];
  var INBOX = '/home/web_user/import.saves';
  Module['fennrowExportSaves'] = function () {
    var parts = [], enc = new TextEncoder();
    if (!FS.analyzePath(FOLDER + '/save.sav').exists) return null;
    parts.push(enc.encode('FENNROW SAVES 1\n'));
    NAMES.forEach(function (n) {
      if (!FS.analyzePath(FOLDER + '/' + n).exists) return;
      var bytes = FS.readFile(FOLDER + '/' + n);
      parts.push(enc.encode(n + ' ' + bytes.length + '\n'), bytes, enc.encode('\n'));
    });
    var size = parts.reduce(function (s, p) { return s + p.length; }, 0), out = new Uint8Array(size), at = 0;
    parts.forEach(function (p) { out.set(p, at); at += p.length; });
    return out;
  };
  // Keeps the file where the game can read it at its next start, then starts
  // it again with --import.
  Module['fennrowImportSaves'] = function (bytes) {
    FS.writeFile(INBOX, bytes);
    FS.syncfs(false, function (err) {
      if (err) { console.warn('fennrow: the file to import could not be kept: ' + err); return; }
      sessionStorage.setItem('fennrow-import', INBOX);
      location.reload();
    });
  };
  // Once the game has taken it, the file goes.
  Module['fennrowImportDone'] = function () {
    if (!FS.analyzePath(INBOX).exists) return;
    FS.unlink(INBOX);
    Module['fennrowPersist']();
  };
})();

// Frame costs (milliseconds from the end of one wait for the display to the
// start of the next, less the time the game slept in between) and the time
// slept, for the page's own frame report, and when each frame was shown.
Module['frameCosts'] = [];
Module['frameSleeps'] = [];
Module['frameTimes'] = [];
Module['presentedFrames'] = 0;
Module['inputReads'] = 0;
Module['fennrowFrameCost'] = function (ms, slept) {
  var c = Module['frameCosts'], s = Module['frameSleeps'];
  Module['presentedFrames']++;
  var now = performance.now();
  if (Module['presentedFrames'] == 1) {
    Module['fennrowFirstFrameMs'] = now;
    if (Module['fennrowFirstFrame']) Module['fennrowFirstFrame']();
    if (Module['fennrowImportDone']) Module['fennrowImportDone']();
  }
  // The first frame after the last content set came in.
  var sets = Module['fennrowSetsLoaded'], last = sets && sets.length ? sets[sets.length - 1][1] : 0;
  if (last > (Module['fennrowLastSetSeen'] || 0)) {
    Module['fennrowLastSetSeen'] = last;
    Module['fennrowFirstFrameAfterSets'] = now;
  }
  c.push(ms);
  s.push(slept);
  Module['frameTimes'].push(now);
  if (c.length > 20000) { c.splice(0, 10000); s.splice(0, 10000); Module['frameTimes'].splice(0, 10000); }
};
