// The page's side of the browser build, run before the game starts: the
// canvas and the text screen, the input events, the tone, the files. The
// game's calls reach these through library.js.
/* global Module, FS, IDBFS */
var TorixPage = (function () {
  'use strict';

  var W = 640, H = 350, COLS = 80, ROWS = 25;
  var MAX_EVENTS = 1024;
  var PLAY = '/play';
  var SHIPPED = ['torix.fnt', 'torix.pcy', 'torix.sav'];

  var root = document.documentElement;
  var canvas = document.getElementById('page');
  var textEl = document.getElementById('text');
  var ctx = canvas ? canvas.getContext('2d', { alpha: false }) : null;
  var image = ctx ? ctx.createImageData(W, H) : null;

  // ---- The text screen: 80 x 25 characters, printed as a terminal does. ----
  var rows = [], col = 0, row = 0;

  function clearText() {
    rows = [];
    for (var i = 0; i < ROWS; i++) rows.push('');
    col = row = 0;
    renderText();
  }

  function renderText() {
    if (textEl) textEl.textContent = rows.join('\n').replace(/\s+$/, '');
  }

  function newLine() {
    col = 0;
    if (++row === ROWS) {
      rows.shift();
      rows.push('');
      row = ROWS - 1;
    }
  }

  // Line ends as DOS wrote them to the screen: "\n" begins a new line,
  // "\r" goes back to its start, "\a" rings the bell.
  function print(s) {
    for (var i = 0; i < s.length; i++) {
      var c = s[i];
      if (c === '\n') newLine();
      else if (c === '\r') col = 0;
      else if (c === '\x07') bell();
      else if (c >= ' ') {
        if (col === COLS) newLine();
        var line = rows[row];
        while (line.length < col) line += ' ';
        rows[row] = line.slice(0, col) + c + line.slice(col + 1);
        col++;
      }
    }
    renderText();
    if (s.replace(/[\r\n\x07]/g, '')) console.log('TORIX: ' + s.replace(/[\r\n\x07]+/g, ' ').trim());
  }

  function setMode(graphics) {
    root.setAttribute('data-mode', graphics ? 'graphics' : 'text');
    if (graphics && ctx) {
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, W, H);
    } else {
      clearText();
    }
  }

  // Puts the rectangle x, y, w, h of the page's RGBA bytes on the canvas.
  function present(bytes, x, y, w, h) {
    for (var r = y; r < y + h; r++) {
      var from = (r * W + x) * 4;
      image.data.set(bytes.subarray(from, from + w * 4), from);
    }
    ctx.putImageData(image, 0, 0, x, y, w, h);
  }

  function setCursor(shown) {
    if (canvas) canvas.style.cursor = shown ? 'default' : 'none';
  }

  // ---- Input: raw events for the mouse driver, oldest first. ---------------
  var events = [];
  var wake = null;

  function push(ev) {
    var last = events[events.length - 1];
    if (ev[0] === 1 && last && last[0] === 1) events[events.length - 1] = ev;
    else if (events.length < MAX_EVENTS) events.push(ev);
    if (wake) {
      var w = wake;
      wake = null;
      Promise.resolve().then(w);
    }
  }

  // The pointer's page pixel; far outside the canvas stays in range.
  function pagePixel(e) {
    var r = canvas.getBoundingClientRect();
    if (!(r.width > 0 && r.height > 0)) return [0, 0];
    var x = Math.floor((e.clientX - r.left) * W / r.width);
    var y = Math.floor((e.clientY - r.top) * H / r.height);
    return [Math.max(-10000, Math.min(10000, x)), Math.max(-10000, Math.min(10000, y))];
  }

  // DOM buttons 0 left, 1 middle, 2 right; the driver's bits 1, 4, 2.
  var BUTTON_BITS = [1, 4, 2];

  function onButton(kind) {
    return function (e) {
      var bit = BUTTON_BITS[e.button] || 0;
      if (!bit) return;
      if (kind === 2) e.preventDefault();  // no text selection, no drag of the image
      unlockAudio();
      var p = pagePixel(e);
      push([kind, bit, p[0], p[1]]);
    };
  }

  // Keys that the BIOS never put in its buffer: the shift keys and the locks.
  var UNBUFFERED = /^(Shift|Control|Alt|AltGraph|Meta|OS|CapsLock|NumLock|ScrollLock|PrintScreen|Fn)$/;

  function onKey(e) {
    unlockAudio();
    if (UNBUFFERED.test(e.key)) return;
    var code = e.key.length === 1 && e.key.charCodeAt(0) < 128 ? e.key.charCodeAt(0) : 0;
    push([5, code, 0, 0]);
  }

  if (canvas) {
    canvas.addEventListener('mousedown', onButton(2));
    // A release or a drag outside the canvas, even outside the window while
    // the button is held, still reaches the page.
    window.addEventListener('mouseup', onButton(3));
    window.addEventListener('mousemove', function (e) {
      var p = pagePixel(e);
      push([1, p[0], p[1], 0]);
    });
    window.addEventListener('blur', function () { push([4, 0, 0, 0]); });
    window.addEventListener('keydown', onKey);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  }

  function takeEvent() {
    return events.length ? events.shift() : null;
  }

  // done() is called once: at the next event, or after ms milliseconds.
  function waitInput(ms, done) {
    if (events.length) {
      done();
      return;
    }
    var timer = setTimeout(function () {
      wake = null;
      done();
    }, ms);
    wake = function () {
      clearTimeout(timer);
      done();
    };
  }

  // ---- The tone: a square wave, 300 Hz for the beep. -----------------------
  // The audio context is made at the first click or key (browsers allow
  // sound only after one) and suspended a second after each tone, so that
  // an idle game keeps no audio running.
  var audio = null, osc = null, gain = null, suspendTimer = 0;
  var beeps = 0;
  var AudioCtx = window.AudioContext || window.webkitAudioContext;

  function unlockAudio() {
    if (audio || !AudioCtx) return;
    try {
      audio = new AudioCtx();
      gain = audio.createGain();
      gain.gain.value = 0.08;
      gain.connect(audio.destination);
      scheduleSuspend();
    } catch (e) {
      audio = null;
      AudioCtx = null;
    }
  }

  function scheduleSuspend() {
    clearTimeout(suspendTimer);
    suspendTimer = setTimeout(function () {
      if (audio && !osc && audio.state === 'running') audio.suspend();
    }, 1000);
  }

  // Resolves once the square wave sounds (or at once without audio).
  function soundOn(hz) {
    beeps++;
    window.torixBeeps = beeps;
    root.setAttribute('data-beeps', String(beeps));
    soundOff();
    if (!audio) return Promise.resolve();
    clearTimeout(suspendTimer);
    var ready = audio.state === 'running' ? Promise.resolve()
      : Promise.race([audio.resume(), new Promise(function (r) { setTimeout(r, 100); })]);
    return ready.then(function () {
      osc = audio.createOscillator();
      osc.type = 'square';
      osc.frequency.value = hz;
      osc.connect(gain);
      osc.start();
    }, function () {});
  }

  function soundOff() {
    if (!osc) return;
    try {
      osc.stop();
      osc.disconnect();
    } catch (e) { /* already stopped */ }
    osc = null;
    scheduleSuspend();
  }

  // The terminal's bell after a fatal message: a short tone where sound is
  // allowed already.
  function bell() {
    if (!audio || audio.state !== 'running' || osc) return;
    var o = audio.createOscillator();
    o.type = 'square';
    o.frequency.value = 750;
    o.connect(gain);
    o.start();
    o.stop(audio.currentTime + 0.15);
    scheduleSuspend();
  }

  // ---- Files. ----------------------------------------------------------------
  var persistent = false;
  var syncs = 0;

  function syncfs(populate) {
    return new Promise(function (resolve) {
      FS.syncfs(populate, function (err) { resolve(!err); });
    });
  }

  function fetchShipped(name) {
    return fetch(name, { cache: 'no-cache' }).then(function (r) {
      return r.ok ? r.arrayBuffer().then(function (b) { return new Uint8Array(b); }) : null;
    }).catch(function () { return null; });
  }

  // The font and the picture come with the page each time; the cube file is
  // the player's and is copied from the page only when the browser's
  // storage holds none yet. Whatever is missing stays missing: the game
  // then stops with its own message.
  function prepareFiles() {
    var shipped = {};
    return Promise.all(SHIPPED.map(function (n) {
      return fetchShipped(n).then(function (b) { shipped[n] = b; });
    })).then(function () {
      FS.mkdir(PLAY);
      try {
        FS.mount(IDBFS, {}, PLAY);
      } catch (e) {
        return false;
      }
      return syncfs(true);
    }).then(function (ok) {
      persistent = ok;
      if (!ok) {
        try { FS.unmount(PLAY); } catch (e) { /* was not mounted */ }
        console.warn('TORIX: no browser storage; saves last until the page is closed');
      }
      ['torix.fnt', 'torix.pcy'].forEach(function (n) {
        var file = PLAY + '/' + n;
        if (shipped[n]) FS.writeFile(file, shipped[n]);
        else if (FS.analyzePath(file).exists) FS.unlink(file);
      });
      var sav = PLAY + '/torix.sav';
      if (!FS.analyzePath(sav).exists && shipped['torix.sav']) {
        FS.writeFile(sav, shipped['torix.sav']);
        root.setAttribute('data-seeded', 'true');
      }
      FS.chdir(PLAY);
      root.setAttribute('data-storage', persistent ? 'indexeddb' : 'memory');
      return persistent ? syncfs(false) : true;
    }).then(function () {}, function (e) {
      console.error('TORIX: files not laid out: ' + e);
    });
  }

  // Resolves to true when the folder reached the browser's storage.
  function syncFiles() {
    if (!persistent) return Promise.resolve(true);
    return syncfs(false).then(function (ok) {
      syncs++;
      root.setAttribute('data-syncs', String(syncs));
      return ok;
    });
  }

  // ---- The end. --------------------------------------------------------------
  function exit(code) {
    soundOff();
    window.torixExitCode = code;
    root.setAttribute('data-exit-code', String(code));
    root.setAttribute('data-mode', 'text');
    setCursor(true);
  }

  function abort(what) {
    root.setAttribute('data-mode', 'text');
    root.setAttribute('data-aborted', 'true');
    setCursor(true);
    print('\nTORIX stopped: ' + what + '\n');
  }

  clearText();
  return {
    displayOk: function () { return !!image; },
    setMode: setMode,
    present: present,
    setCursor: setCursor,
    print: print,
    clearText: clearText,
    takeEvent: takeEvent,
    waitInput: waitInput,
    soundOn: soundOn,
    soundOff: soundOff,
    prepareFiles: prepareFiles,
    syncFiles: syncFiles,
    exit: exit,
    abort: abort
  };
})();

Module.print = function (s) { console.log(s); };
Module.printErr = function (s) { console.warn(s); };
Module.onAbort = function (what) { TorixPage.abort(String(what)); };
