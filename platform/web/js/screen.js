// The page's screen: the 640 x 350 picture the game draws, shown sharp at
// any size, and the 80 x 25 text screen that takes its place in text mode.
//
// The game's picture lives in a canvas of its own (TorixScreen.source). The
// canvas on the page has as many pixels as the device shows in its box; the
// picture is enlarged to it in two steps, as the desktop window does: by
// whole factors with nearest sampling until it is at least that large, then
// smoothed down to it. Strokes are so equally wide at every size, which a
// stretch with nearest sampling at an uneven factor cannot give.
/* exported TorixScreen */
var TorixScreen = (function () {
  'use strict';

  var W = 640, H = 350, COLS = 80, ROWS = 25;
  var root = document.documentElement;
  var canvas = document.getElementById('page');
  var textEl = document.getElementById('text');
  var ctx = canvas ? canvas.getContext('2d', { alpha: false }) : null;

  var source = ctx ? document.createElement('canvas') : null;
  var sourceCtx = null, image = null;
  if (source) {
    source.width = W;
    source.height = H;
    sourceCtx = source.getContext('2d', { alpha: false });
    image = sourceCtx.createImageData(W, H);
  }
  var big = null, bigCtx = null;  // the picture enlarged by whole factors
  var drawPending = false;
  var deviceW = 0, deviceH = 0;   // the page canvas's box in device pixels
  // The part of the picture changed since it was last drawn, in page
  // pixels x0 <= x < x1, y0 <= y < y1; all of it after a change of size.
  var dirty = null;

  function markDirty(x0, y0, x1, y1) {
    if (!dirty) dirty = { x0: x0, y0: y0, x1: x1, y1: y1 };
    else {
      dirty.x0 = Math.min(dirty.x0, x0);
      dirty.y0 = Math.min(dirty.y0, y0);
      dirty.x1 = Math.max(dirty.x1, x1);
      dirty.y1 = Math.max(dirty.y1, y1);
    }
  }

  function draw() {
    drawPending = false;
    var d = dirty;
    dirty = null;
    if (!ctx || !deviceW || !deviceH || !d) return;
    if (canvas.width !== deviceW || canvas.height !== deviceH) {
      canvas.width = deviceW;
      canvas.height = deviceH;
      d = { x0: 0, y0: 0, x1: W, y1: H };
    }
    var kx = Math.max(1, Math.ceil(deviceW / W)), ky = Math.max(1, Math.ceil(deviceH / H));
    var w = d.x1 - d.x0, h = d.y1 - d.y0;
    if (kx * W === deviceW && ky * H === deviceH) {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(source, d.x0, d.y0, w, h, d.x0 * kx, d.y0 * ky, w * kx, h * ky);
      return;
    }
    if (!big) {
      big = document.createElement('canvas');
      bigCtx = big.getContext('2d', { alpha: false });
    }
    if (big.width !== kx * W || big.height !== ky * H) {
      big.width = kx * W;
      big.height = ky * H;
      d = { x0: 0, y0: 0, x1: W, y1: H };
      w = W;
      h = H;
    }
    bigCtx.imageSmoothingEnabled = false;
    bigCtx.drawImage(source, d.x0, d.y0, w, h, d.x0 * kx, d.y0 * ky, w * kx, h * ky);
    // The screen pixels that mix any changed pixel, one page pixel around;
    // each comes from the same place of the enlarged picture as in a
    // drawing of the whole.
    var fx = deviceW / W, fy = deviceH / H;
    var dx0 = Math.max(0, Math.floor((d.x0 - 1) * fx)), dx1 = Math.min(deviceW, Math.ceil((d.x1 + 1) * fx));
    var dy0 = Math.max(0, Math.floor((d.y0 - 1) * fy)), dy1 = Math.min(deviceH, Math.ceil((d.y1 + 1) * fy));
    // The browser may mix only pixels inside the part it is given, so a
    // wider part is drawn, clipped to these pixels.
    var ex0 = Math.max(0, dx0 - 2), ex1 = Math.min(deviceW, dx1 + 2);
    var ey0 = Math.max(0, dy0 - 2), ey1 = Math.min(deviceH, dy1 + 2);
    var sx = big.width / deviceW, sy = big.height / deviceH;
    ctx.save();
    ctx.beginPath();
    ctx.rect(dx0, dy0, dx1 - dx0, dy1 - dy0);
    ctx.clip();
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';  // bilinear: one or two pixels mixed
    ctx.drawImage(big, ex0 * sx, ey0 * sy, (ex1 - ex0) * sx, (ey1 - ey0) * sy,
      ex0, ey0, ex1 - ex0, ey1 - ey0);
    ctx.restore();
  }

  // At most one drawing per frame of the display, however often the game
  // presents; nothing is drawn while the tab is hidden.
  function scheduleDraw(x0, y0, x1, y1) {
    markDirty(x0, y0, x1, y1);
    if (drawPending || !ctx) return;
    drawPending = true;
    requestAnimationFrame(draw);
  }

  function setDeviceSize(w, h) {
    w = Math.round(w);
    h = Math.round(h);
    if (w === deviceW && h === deviceH) return;
    deviceW = w;
    deviceH = h;
    scheduleDraw(0, 0, W, H);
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

  // Puts the rectangle x, y, w, h of the page's RGBA bytes into the picture.
  // Bytes of the picture's own size and kind (the game's picture, the same
  // array at every present) are put from where they lie; others are copied
  // into the picture's ImageData first.
  var given = null, givenImage = null;
  function present(bytes, x, y, w, h) {
    if (bytes instanceof Uint8ClampedArray && bytes.length === W * H * 4) {
      if (bytes !== given) {
        given = bytes;
        givenImage = new ImageData(bytes, W, H);
      }
      sourceCtx.putImageData(givenImage, 0, 0, x, y, w, h);
    } else {
      for (var r = y; r < y + h; r++) {
        var from = (r * W + x) * 4;
        image.data.set(bytes.subarray(from, from + w * 4), from);
      }
      sourceCtx.putImageData(image, 0, 0, x, y, w, h);
    }
    scheduleDraw(x, y, x + w, y + h);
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
    if (graphics && sourceCtx) {
      sourceCtx.fillStyle = '#000';
      sourceCtx.fillRect(0, 0, W, H);
      scheduleDraw(0, 0, W, H);
    } else {
      clearText();
    }
  }

  function setCursor(shown) {
    if (canvas) canvas.style.cursor = shown ? 'default' : 'none';
  }

  clearText();
  return {
    canvas: canvas,
    source: source,
    ok: function () { return !!image; },
    present: present,
    setMode: setMode,
    setCursor: setCursor,
    print: print,
    clearText: clearText,
    onBell: function (fn) { bell = fn; }
  };
})();
