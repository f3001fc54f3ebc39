// The game's data directory in the browser (linked in with --pre-js, so FS and IDBFS are in
// reach): an IDBFS mount, loaded from IndexedDB before the game starts and copied back after every
// store (platform/base/BrowserStorage).
//
// Each copy (FS.syncfs) writes all the files that changed in one IndexedDB transaction, and
// IndexedDB commits a transaction whole or not at all: a tab closed mid-copy leaves the previous
// copy. A store replaces its file whole within one frame, so a copy, which reads the files between
// frames, never sees half of one. Two rules keep it so: one copy at a time (another store while one
// runs gets a second copy after it), and strictly increasing file times, because IDBFS tells the
// files that changed by their time alone and two stores within a millisecond would look alike.

var varnokStorage = {
  directory: '/varnok/data',  // the game's data directory in the browser (app/web/WebMain)
  kept: true,       // false when the browser gives the page no IndexedDB (a private window)
  copying: false,
  again: false,
  lastTime: 0,
  waiting: [],      // resolved once no copy is pending (varnokDataStored)
};

function varnokCopyDataDirectory() {
  if (varnokStorage.copying) {
    varnokStorage.again = true;
    return;
  }
  varnokStorage.copying = true;
  FS.syncfs(false, function (err) {
    varnokStorage.copying = false;
    if (err) console.warn('varnok: the browser did not keep the latest data:', err);
    if (varnokStorage.again) {
      varnokStorage.again = false;
      varnokCopyDataDirectory();
      return;
    }
    var waiting = varnokStorage.waiting;
    varnokStorage.waiting = [];
    waiting.forEach(function (resolve) { resolve(!err); });
  });
}

Module['varnokStoreWritten'] = function (path) {
  if (!varnokStorage.kept) return;
  var time = Math.max(Date.now(), varnokStorage.lastTime + 1);
  varnokStorage.lastTime = time;
  try {
    FS.utime(path, time, time);
  } catch (e) {
    // The file is outside the data directory or gone again: the copy below still runs.
  }
  varnokCopyDataDirectory();
};

// A promise that resolves once every store so far is in IndexedDB (true) or failed (false).
Module['varnokDataStored'] = function () {
  if (!varnokStorage.copying && !varnokStorage.again) return Promise.resolve(varnokStorage.kept);
  return new Promise(function (resolve) { varnokStorage.waiting.push(resolve); });
};

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function varnokLoadDataDirectory() {
  var dir = varnokStorage.directory;
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('varnok-data');
  FS.syncfs(true, function (err) {
    if (err) {
      varnokStorage.kept = false;
      console.warn('varnok: this browser keeps no data for the page; progress lasts until the tab closes:', err);
      if (Module['varnokStorageLost']) Module['varnokStorageLost']();
    }
    removeRunDependency('varnok-data');
  });
});
