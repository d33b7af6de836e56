// The functions of the page that the web backend calls (platform/web/web.h).
// The waiting ones suspend the game (Asyncify) and resume it later; a resumed
// game that ends (exit) or fails is handled as any callback of the runtime.
/* global mergeInto, LibraryManager, Asyncify, TorixPage, HEAPU8, torixPicture: writable, UTF8ToString, callUserCallback, FS */
mergeInto(LibraryManager.library, {
  $torixSuspend__deps: ['$callUserCallback'],
  // start(done) begins the wait and calls done(value) when it is over.
  // While the game is suspended the page may call into it (its input).
  $torixSuspend: function (start) {
    return Asyncify.handleSleep(function (wakeUp) {
      TorixPage.gameWaits(true);
      start(function (value) {
        TorixPage.gameWaits(false);
        callUserCallback(function () { wakeUp(value); });
      });
    });
  },

  torix_web_prepare_files__deps: ['$torixSuspend'],
  torix_web_prepare_files__sig: 'v',
  torix_web_prepare_files: function () {
    return torixSuspend(function (done) {
      TorixPage.prepareFiles().then(function () { done(0); });
    });
  },

  torix_web_file_open__deps: ['$torixSuspend'],
  torix_web_file_open__sig: 'iii',
  torix_web_file_open: function (name, writer) {
    var path = UTF8ToString(name);
    if (path.charAt(0) !== '/') path = FS.cwd() + '/' + path;
    return torixSuspend(function (done) {
      TorixPage.fileOpen(path, writer !== 0).then(done);
    });
  },

  torix_web_file_close__deps: ['$torixSuspend'],
  torix_web_file_close__sig: 'iii',
  torix_web_file_close: function (id, wrote) {
    return torixSuspend(function (done) {
      TorixPage.fileClose(id, wrote !== 0).then(done);
    });
  },

  torix_web_display_ok__sig: 'i',
  torix_web_display_ok: function () { return TorixPage.displayOk() ? 1 : 0; },

  torix_web_mode__sig: 'vi',
  torix_web_mode: function (graphics) { TorixPage.setMode(graphics !== 0); },

  // The game's picture, viewed where it lies in the game's memory: made
  // once (again only if that memory were replaced), not at every present.
  $torixPicture: null,
  torix_web_present__deps: ['$torixPicture'],
  torix_web_present__sig: 'viiiii',
  torix_web_present: function (rgba, x, y, w, h) {
    if (!torixPicture || torixPicture.buffer !== HEAPU8.buffer || torixPicture.byteOffset !== rgba) {
      torixPicture = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 350 * 4);
    }
    TorixPage.present(torixPicture, x, y, w, h);
  },

  torix_web_cursor__sig: 'vi',
  torix_web_cursor: function (shown) { TorixPage.setCursor(shown !== 0); },

  torix_web_print__sig: 'vi',
  torix_web_print: function (s) { TorixPage.print(UTF8ToString(s)); },

  torix_web_clear_text__sig: 'v',
  torix_web_clear_text: function () { TorixPage.clearText(); },

  torix_web_wait_input__deps: ['$torixSuspend'],
  torix_web_wait_input__sig: 'v',
  torix_web_wait_input: function () {
    return torixSuspend(function (done) { TorixPage.waitInput(function () { done(0); }); });
  },

  torix_web_sound__deps: ['$torixSuspend'],
  torix_web_sound__sig: 'vi',
  torix_web_sound: function (hz) {
    return torixSuspend(function (done) {
      TorixPage.soundOn(hz).then(function () { done(0); });
    });
  },

  torix_web_nosound__sig: 'v',
  torix_web_nosound: function () { TorixPage.soundOff(); },

  torix_web_exit__sig: 'vi',
  torix_web_exit: function (code) { TorixPage.exit(code); },

  torix_web_record_wanted__sig: 'i',
  torix_web_record_wanted: function () { return TorixPage.recordWanted() ? 1 : 0; },

  torix_web_record_open__sig: 'vi',
  torix_web_record_open: function (path) { TorixPage.recordOpen(UTF8ToString(path)); },

  torix_web_record_tail__sig: 'vi',
  torix_web_record_tail: function (lines) { TorixPage.recordTail(UTF8ToString(lines)); },

  torix_web_record_done__sig: 'v',
  torix_web_record_done: function () { TorixPage.recordDone(); }
});
