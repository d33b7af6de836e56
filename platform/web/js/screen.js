// The page's screen: the 640 x 350 picture the game draws, shown sharp at
// any size, and the 80 x 25 text screen that takes its place in text mode.
//
// The canvas on the page has as many pixels as the device shows in its box.
// The game draws its picture at that size itself (platform/web/canvas.cpp,
// with the desktop window's scaler) and hands over the pixels that changed,
// which are put as they are: the canvas is never scaled.
/* exported TorixScreen */
var TorixScreen = (function () {
  'use strict';

  var COLS = 80, ROWS = 25;
  var root = document.documentElement;
  var canvas = document.getElementById('page');
  var textEl = document.getElementById('text');
  var ctx = canvas ? canvas.getContext('2d', { alpha: false, desynchronized: true }) : null;
  var deviceW = canvas ? canvas.width : 0, deviceH = canvas ? canvas.height : 0;
  var resized = function () {};  // tells the game of a new size, once it asked

  function setDeviceSize(w, h) {
    w = Math.max(1, Math.round(w));
    h = Math.max(1, Math.round(h));
    if (w === deviceW && h === deviceH) return;
    deviceW = w;
    deviceH = h;
    resized(w, h);
  }

  // The box's size in device pixels: exact where the browser reports it
  // and agrees with the pixel ratio (an emulated ratio may not reach it).
  if (canvas && typeof ResizeObserver === 'function') {
    new ResizeObserver(function (entries) {
      var e = entries[entries.length - 1];
      var dpr = window.devicePixelRatio || 1;
      var w = e.contentRect.width * dpr, h = e.contentRect.height * dpr;
      var d = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
      if (d && Math.abs(d.inlineSize - w) < 1.5 && Math.abs(d.blockSize - h) < 1.5) {
        w = d.inlineSize;
        h = d.blockSize;
      }
      setDeviceSize(w, h);
    }).observe(canvas);
    // A new pixel ratio (zoom, another monitor) may leave the box's size
    // as it was.
    var watchRatio = function () {
      var q = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      q.addEventListener('change', function once() {
        q.removeEventListener('change', once);
        var r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
        setDeviceSize(r.width * dpr, r.height * dpr);
        watchRatio();
      });
    };
    if (window.matchMedia) watchRatio();
  }

  // The canvas's size as the game asks for it; from then on every new size
  // goes to onResize(w, h), which draws the picture again before the
  // browser shows the canvas cleared.
  function size(onResize) {
    resized = onResize;
    return [deviceW, deviceH];
  }

  // Puts the w x h pixels at column px of an ImageData's first rows, the
  // image's top left belonging at x, y; the canvas takes the size the game
  // draws at when the game first draws there.
  function put(image, x, y, px, w, h) {
    if (!ctx) return;
    if (canvas.width !== deviceW || canvas.height !== deviceH) {
      canvas.width = deviceW;
      canvas.height = deviceH;
    }
    ctx.putImageData(image, x, y, px, 0, w, h);
  }

  // ---- The text screen: 80 x 25 characters, printed as a terminal does. ----
  var rows = [], col = 0, row = 0;
  var bell = function () {};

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
    if (!graphics) clearText();
  }

  function setCursor(shown) {
    if (canvas) canvas.style.cursor = shown ? 'default' : 'none';
  }

  clearText();
  return {
    canvas: canvas,
    ok: function () { return !!ctx; },
    size: size,
    put: put,
    setMode: setMode,
    setCursor: setCursor,
    print: print,
    clearText: clearText,
    onBell: function (fn) { bell = fn; }
  };
})();
