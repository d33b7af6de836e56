// The page's input for the mouse driver and the keyboard buffer: raw events,
// given to the game's driver (platform/web/mouse.cpp) as they come, whose
// queue merges a burst by its own rules. A mouse, a pen and a finger share
// one path (Pointer Events): a finger or a pen is the left button, down
// where it touches, moving while it stays down, up where it leaves. A read
// with nothing new waits for the next event with no timer, so an idle game
// costs nothing.
/* global Module */
/* exported TorixInput */
var TorixInput = (function () {
  'use strict';

  var W = 640, H = 350;
  var MOVE = 1, DOWN = 2, UP = 3, LOST = 4, KEY = 5;
  var root = document.documentElement;
  var canvas = document.getElementById('page');

  // The game takes events only while it is suspended (it runs on this same
  // thread); those that come before it first waits are kept until then,
  // and those after its end are dropped.
  var waiting = false;
  var ended = false;
  var early = [];
  var wake = null;
  var ready = false;
  var onFirstInput = function () {};

  function give(ev) {
    Module._torix_web_input(ev[0], ev[1], ev[2], ev[3]);
  }

  function push(ev) {
    if (ended) return;
    if (!waiting) {
      var last = early[early.length - 1];
      if (ev[0] === MOVE && last && last[0] === MOVE) early[early.length - 1] = ev;
      else early.push(ev);
      return;
    }
    give(ev);
    // The game goes on after the handler of the event, not inside it.
    if (wake) {
      var w = wake;
      wake = null;
      Promise.resolve().then(w);
    }
  }

  // Told by every wait of the game (library.js): suspended or running. The
  // events kept meanwhile are given once the game has left its stack.
  function gameWaits(now) {
    waiting = now;
    if (!now || !early.length) return;
    Promise.resolve().then(function () {
      if (!waiting) return;
      var kept = early;
      early = [];
      kept.forEach(push);
    });
  }

  // done() is called once, at the next event. The first wait marks the
  // moment the game is ready for the player.
  function wait(done) {
    if (!ready) {
      ready = true;
      if (performance.mark) performance.mark('torix-ready');
    }
    wake = done;
  }

  // The canvas's box, read again only after the window or the box changed:
  // read at every event, it would lay the page out again each time.
  var box = null;
  function canvasBox() {
    if (!box) box = canvas.getBoundingClientRect();
    return box;
  }
  if (canvas) {
    window.addEventListener('resize', function () { box = null; });
    if (typeof ResizeObserver === 'function') new ResizeObserver(function () { box = null; }).observe(canvas);
  }

  // The pointer's page pixel; far outside the canvas stays in range.
  function pagePixel(e) {
    var r = canvasBox();
    if (!(r.width > 0 && r.height > 0)) return [0, 0];
    var x = Math.floor((e.clientX - r.left) * W / r.width);
    var y = Math.floor((e.clientY - r.top) * H / r.height);
    return [Math.max(-10000, Math.min(10000, x)), Math.max(-10000, Math.min(10000, y))];
  }

  // DOM buttons 0 left, 1 middle, 2 right; the driver's bits 1, 4, 2, which
  // are also the bits of these buttons in a pointer event's buttons.
  var BUTTON_BITS = [1, 4, 2];

  // The one finger or pen that plays; a second one while it is down is
  // ignored, and so is everything it does until it leaves.
  var touchId = null;
  var touchAt = [0, 0];

  function setInputKind(e) {
    var kind = e.pointerType === 'mouse' ? 'mouse' : 'touch';
    if (root.getAttribute('data-input') !== kind) root.setAttribute('data-input', kind);
  }

  function onDown(e) {
    onFirstInput();
    setInputKind(e);
    var p = pagePixel(e);
    if (e.pointerType === 'mouse') {
      var bit = BUTTON_BITS[e.button] || 0;
      if (!bit) return;
      e.preventDefault();  // no text selection, no drag of the image
      push([DOWN, bit, p[0], p[1]]);
    } else {
      e.preventDefault();
      if (touchId !== null) return;
      touchId = e.pointerId;
      touchAt = p;
      push([DOWN, 1, p[0], p[1]]);
    }
    // The rest of the press comes to the canvas even off it.
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* pointer gone */ }
  }

  function onMove(e) {
    var p = pagePixel(e);
    if (e.pointerType === 'mouse') {
      // A button pressed or released while another is held comes as a move.
      var bit = e.button >= 0 ? BUTTON_BITS[e.button] || 0 : 0;
      if (bit) {
        push([(e.buttons & bit) !== 0 ? DOWN : UP, bit, p[0], p[1]]);
      } else {
        push([MOVE, p[0], p[1], 0]);
      }
    } else if (e.pointerId === touchId) {
      touchAt = p;
      push([MOVE, p[0], p[1], 0]);
    }
  }

  function onUp(e) {
    if (e.pointerType === 'mouse') {
      var bit = BUTTON_BITS[e.button] || 0;
      if (!bit) return;
      var p = pagePixel(e);
      push([UP, bit, p[0], p[1]]);
    } else if (e.pointerId === touchId) {
      // A cancelled touch (the browser took it over) ends where it was last.
      var q = e.type === 'pointercancel' ? touchAt : pagePixel(e);
      touchId = null;
      push([UP, 1, q[0], q[1]]);
    }
  }

  // Keys that the BIOS never put in its buffer: the shift keys and the locks.
  var UNBUFFERED = /^(Shift|Control|Alt|AltGraph|Meta|OS|CapsLock|NumLock|ScrollLock|PrintScreen|Fn)$/;

  function onKey(e) {
    onFirstInput();
    if (UNBUFFERED.test(e.key)) return;
    var code = e.key.length === 1 && e.key.charCodeAt(0) < 128 ? e.key.charCodeAt(0) : 0;
    push([KEY, code, 0, 0]);
  }

  if (canvas) {
    canvas.addEventListener('pointerdown', onDown);
    // Moves of a mouse anywhere over the page count, as a pointer does that
    // leaves the canvas; a held press is captured by the canvas.
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    window.addEventListener('pointercancel', onUp);
    window.addEventListener('blur', function () {
      touchId = null;
      push([LOST, 0, 0, 0]);
    });
    window.addEventListener('keydown', onKey);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // No scrolling, zooming or selecting on a touch screen, nor the
    // mouse events a browser makes up from a tap.
    canvas.addEventListener('touchstart', function (e) { e.preventDefault(); }, { passive: false });
    if (window.matchMedia && !window.matchMedia('(any-hover: hover)').matches) {
      root.setAttribute('data-input', 'touch');
    }
  }

  return {
    gameWaits: gameWaits,
    wait: wait,
    stop: function () { ended = true; early = []; },
    onFirstInput: function (fn) { onFirstInput = fn; }
  };
})();
