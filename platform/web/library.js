// The functions of the page that the web backend calls (platform/web/web.h).
// The waiting ones suspend the game (Asyncify) and resume it later; a resumed
// game that ends (exit) or fails is handled as any callback of the runtime.
/* global mergeInto, LibraryManager, Asyncify, TorixPage, HEAPU8, torixBand: writable, ABORT, Module, UTF8ToString, callUserCallback, FS */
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

  // The canvas's size; a new one is drawn at once by the game
  // (torix_web_resized), unless the program has stopped.
  torix_web_canvas_size__sig: 'i',
  torix_web_canvas_size: function () {
    var s = TorixPage.canvasSize(function (w, h) {
      if (!ABORT) Module['_torix_web_resized'](w, h);
    });
    return (s[0] << 16) | s[1];
  },

  // The band's pixels, viewed where they lie in the game's memory: made
  // again only for another place or size (or if that memory were replaced).
  $torixBand: null,
  torix_web_put__deps: ['$torixBand'],
  torix_web_put__sig: 'viiiiiiii',
  torix_web_put: function (rgba, w, h, x, y, partX, partW, partH) {
    var b = torixBand;
    if (!b || b.buffer !== HEAPU8.buffer || b.at !== rgba || b.image.width !== w || b.image.height !== h) {
      b = torixBand = {
        buffer: HEAPU8.buffer, at: rgba,
        image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h)
      };
    }
    TorixPage.put(b.image, x, y, partX, partW, partH);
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

  // A delay suspends the game as every other wait does, so that the input
  // it meets is given while the game is blocked.
  torix_web_delay__deps: ['$torixSuspend'],
  torix_web_delay__sig: 'vi',
  torix_web_delay: function (ms) {
    return torixSuspend(function (done) { setTimeout(function () { done(0); }, ms); });
  },

  torix_web_nosound__sig: 'v',
  torix_web_nosound: function () { TorixPage.soundOff(); },

  torix_web_exit__sig: 'vi',
  torix_web_exit: function (code) { TorixPage.exit(code); },

  torix_web_mute_wanted__sig: 'i',
  torix_web_mute_wanted: function () { return new URLSearchParams(location.search).has('mute') ? 1 : 0; },

  torix_web_record_wanted__sig: 'i',
  torix_web_record_wanted: function () { return TorixPage.recordWanted() ? 1 : 0; },

  torix_web_record_open__sig: 'vi',
  torix_web_record_open: function (path) { TorixPage.recordOpen(UTF8ToString(path)); },

  torix_web_record_tail__sig: 'vi',
  torix_web_record_tail: function (lines) { TorixPage.recordTail(UTF8ToString(lines)); },

  torix_web_record_done__sig: 'v',
  torix_web_record_done: function () { TorixPage.recordDone(); }
});
