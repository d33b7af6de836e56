// The tone: a square wave, 300 Hz for the beep. The audio context is made at
// the first click, touch or key (browsers allow sound only after one) and
// suspended a second after each tone, so that an idle game keeps no audio
// running.
/* exported TorixTone */
var TorixTone = (function () {
  'use strict';

  var root = document.documentElement;
  var audio = null, osc = null, gain = null, suspendTimer = 0;
  var beeps = 0;
  var AudioCtx = window.AudioContext || window.webkitAudioContext;

  function unlock() {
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
  function on(hz) {
    beeps++;
    window.torixBeeps = beeps;
    root.setAttribute('data-beeps', String(beeps));
    off();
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

  function off() {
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

  return { unlock: unlock, on: on, off: off, bell: bell };
})();
