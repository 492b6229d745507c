// The game's folder (/save) lives in the browser's IndexedDB: read in before the game starts,
// and written out after every change the game reports (each save), one write at a time.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('glimmer-save');
  FS.syncfs(true, function (error) {
    if (error) console.error('glimmer: the saved game cannot be read from this browser: ' + error);
    removeRunDependency('glimmer-save');
  });
});

(function () {
  var writing = false;
  var again = false;
  // How many writes have finished; the browser test waits on it before it reloads the page.
  Module['glimmerFilesKept'] = 0;
  Module['glimmerKeepFiles'] = function keep() {
    if (writing) {
      again = true;  // written once the current write ends, so the last change is the one kept
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('glimmer: the game could not be saved in this browser: ' + error);
      else Module['glimmerFilesKept']++;
      if (again) {
        again = false;
        keep();
      }
    });
  };
})();
