// Runs inside the game's page script, before the game starts.

// The data folder is the page's IndexedDB store, read in before main runs.
var gdDataFolder = '/data';
Module['arguments'] = ['--data-dir', gdDataFolder].concat(
  (new URLSearchParams(location.search).get('args') || '').split(' ').filter(function (word) { return word; }));

Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdir(gdDataFolder);
  FS.mount(IDBFS, {}, gdDataFolder);
  addRunDependency('gd-store');
  FS.syncfs(true, function (error) {
    if (error) console.error('Gravity Duel: the saved games cannot be read from this browser (' + error + ')');
    removeRunDependency('gd-store');
  });
});

// After every save the folder is copied to the store. IDBFS copies in one IndexedDB transaction,
// which lands whole or not at all; a save made during a copy starts another once it is done.
var gdCopying = false;
Module['gdSaves'] = 0;  // copies finished, for whoever waits for one
var gdCopyAgain = false;
Module['gdSaveToStore'] = function () {
  if (gdCopying) { gdCopyAgain = true; return; }
  gdCopying = true;
  FS.syncfs(false, function (error) {
    gdCopying = false;
    Module['gdSaves'] += 1;
    if (error) console.error('Gravity Duel: the game could not be saved in this browser (' + error + ')');
    if (gdCopyAgain) { gdCopyAgain = false; Module['gdSaveToStore'](); }
  });
};
/** True while a save is still on its way to the store. */
Module['gdSaving'] = function () { return gdCopying || gdCopyAgain; };

Module['gdRunEnded'] = function () {
  document.getElementById('ended').style.display = 'flex';
};

// The loading notice goes with the first picture; its time is kept for whoever measures it.
Module['postRun'] = (Module['postRun'] || []).concat(function () {
  function first_picture() {
    if (Browser.mainLoop.currentFrameNumber < 2) { requestAnimationFrame(first_picture); return; }
    Module['gdFirstPicture'] = performance.now();
    var loading = document.getElementById('loading');
    if (loading) loading.style.display = 'none';
  }
  requestAnimationFrame(first_picture);
});
/** Display frames the game has run since the page started. */
Module['gdFrames'] = function () { return Browser.mainLoop.currentFrameNumber; };
