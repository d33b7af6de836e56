// The page's side of the browser build, run before the game starts. The
// parts (js/screen.js, input.js, tone.js, store.js, files.js, record.js)
// come before this file; TorixPage is what the game's calls reach through library.js.
/* global Module, TorixScreen, TorixInput, TorixTone, TorixFiles, TorixRecord, TorixSolve */
var TorixPage = (function () {
  'use strict';

  var root = document.documentElement;
  var noticeEl = document.getElementById('notice');
  var standalone = !!Module.torixFiles;
  var build = root.getAttribute('data-build');

  // One line over the picture's bottom edge, for what the player must know.
  function notice(text) {
    if (!noticeEl) return;
    noticeEl.textContent = text;
    noticeEl.hidden = false;
    root.setAttribute('data-notice', 'true');
  }

  if (location.protocol === 'file:' && !standalone) {
    notice('Opened from disk this page cannot load the game: serve its folder ' +
      '(python3 -m http.server) or open torix-standalone.html.');
  }

  // The program file comes with the build's version, as the page's own.
  if (build && !standalone) {
    Module.locateFile = function (name, dir) { return dir + name + '?v=' + encodeURIComponent(build); };
  }

  TorixInput.onFirstInput(TorixTone.unlock);
  TorixScreen.onBell(TorixTone.bell);
  TorixFiles.onNotice(notice);

  // Once the game has its files, the worker that keeps the build for offline
  // use is registered: it fetches the build again, which must not slow the
  // start.
  function keepOffline() {
    if (standalone || !build || !('serviceWorker' in navigator)) return;
    if (!/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register('sw.js').then(function () {
      root.setAttribute('data-offline', 'registered');
    }, function (e) {
      console.warn('TORIX: no offline copy: ' + e);
    });
  }

  function prepareFiles() {
    return TorixFiles.prepare().then(function (v) {
      keepOffline();
      TorixSolve.ready();
      return v;
    });
  }

  // ---- The end. --------------------------------------------------------------
  function ended() {
    TorixSolve.ended();
    root.setAttribute('data-mode', 'text');
    TorixScreen.setCursor(true);
    var again = document.getElementById('again');
    if (again) again.hidden = false;
  }

  function exit(code) {
    TorixInput.stop();
    TorixTone.off();
    window.torixExitCode = code;
    root.setAttribute('data-exit-code', String(code));
    ended();
  }

  function abort(what) {
    TorixInput.stop();
    root.setAttribute('data-aborted', 'true');
    ended();
    TorixScreen.print('\nTORIX stopped: ' + what + '\n');
  }

  return {
    displayOk: TorixScreen.ok,
    setMode: TorixScreen.setMode,
    canvasSize: TorixScreen.size,
    put: TorixScreen.put,
    setCursor: TorixScreen.setCursor,
    print: TorixScreen.print,
    clearText: TorixScreen.clearText,
    gameWaits: TorixInput.gameWaits,
    waitInput: TorixInput.wait,
    soundOn: TorixTone.on,
    soundOff: TorixTone.off,
    prepareFiles: prepareFiles,
    fileOpen: TorixFiles.open,
    fileClose: TorixFiles.close,
    recordWanted: TorixRecord.wanted,
    recordOpen: TorixRecord.open,
    recordTail: TorixRecord.tail,
    recordDone: TorixRecord.done,
    exit: exit,
    abort: abort
  };
})();

Module.print = function (s) { console.log(s); };
Module.printErr = function (s) { console.warn(s); };
Module.onAbort = function (what) { TorixPage.abort(String(what)); };
