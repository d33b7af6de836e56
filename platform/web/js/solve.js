// The "solve" link under the picture: it asks the solver (solve/
// web_export.cpp) for the drags that solve the cube as it is, and plays
// them on the canvas as a player's pointer would, through the page's own
// input path, four moves a second. Any click or touch of the player on the
// page stops it.
/* global Module, HEAP32 */
/* exported TorixSolve */
var TorixSolve = (function () {
  'use strict';

  var W = 640, H = 350;
  var STEP = 250, MOVE_AT = 90, UP_AT = 170;  // ms within a move
  var root = document.documentElement;
  var link = document.getElementById('solve');
  var canvas = document.getElementById('page');
  var timers = [];
  var held = null;  // the page pixel of a press not yet released

  function pointer(type, x, y, buttons) {
    var r = canvas.getBoundingClientRect();
    canvas.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, pointerId: 1, pointerType: 'mouse', isPrimary: true,
      button: type === 'pointermove' ? -1 : 0, buttons: buttons,
      clientX: r.left + (x + 0.5) * r.width / W, clientY: r.top + (y + 0.5) * r.height / H
    }));
  }

  function stop() {
    timers.forEach(clearTimeout);
    timers = [];
    if (held) pointer('pointerup', held[0], held[1], 0);
    held = null;
    window.removeEventListener('pointerdown', byPlayer, true);
    root.removeAttribute('data-solving');
  }

  function byPlayer(e) {
    if (e.isTrusted) stop();
  }

  function at(ms, fn) { timers.push(setTimeout(fn, ms)); }

  function play() {
    var p = Module._torix_solve_plan() >> 2;
    var n = HEAP32[p];
    link.title = n === -2 ? 'close the open box first' : n < 0 ? 'no moves can solve this cube' : n + ' moves';
    if (n <= 0) return;
    root.setAttribute('data-solving', 'true');
    window.addEventListener('pointerdown', byPlayer, true);
    for (var i = 0; i < n; i++) {
      (function (x1, y1, x2, y2, t) {
        at(t, function () {
          // A box opened on the way (the cube solved before the plan's end):
          // the drags are meant for the cube, not for the box's buttons.
          if (!Module._torix_solve_can_drag()) { stop(); return; }
          held = [x1, y1];
          pointer('pointerdown', x1, y1, 1);
        });
        at(t + MOVE_AT, function () { held = [x2, y2]; pointer('pointermove', x2, y2, 1); });
        at(t + UP_AT, function () { held = null; pointer('pointerup', x2, y2, 0); });
      })(HEAP32[p + 1 + 4 * i], HEAP32[p + 2 + 4 * i], HEAP32[p + 3 + 4 * i], HEAP32[p + 4 + 4 * i], i * STEP);
    }
    at(n * STEP, stop);
  }

  // Shown once the game has its files; hidden when it ends.
  function ready() {
    if (!link || !canvas || root.getAttribute('data-solve')) return;
    root.setAttribute('data-solve', 'on');
    link.hidden = false;
    link.addEventListener('click', function (e) {
      e.preventDefault();
      if (root.getAttribute('data-solving')) return;
      play();
    });
  }

  function ended() {
    stop();
    if (link) link.hidden = true;
    root.removeAttribute('data-solve');
  }

  return { ready: ready, ended: ended };
})();
