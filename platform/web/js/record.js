// The session's recording, when the page is opened with ?record: the game
// writes a torix-headless script and a copy of the cube file it started
// from into a folder in memory (platform/web/record.cpp). A link under the
// picture downloads both at any moment, and both are downloaded
// when the game ends; the link stays for another try.
/* global FS */
/* exported TorixRecord */
var TorixRecord = (function () {
  'use strict';

  var DIR = '/record';
  var root = document.documentElement;
  var link = document.getElementById('record');
  var script = null;  // the script's path once the game writes it
  var tail = '';      // the lines the game has not written to it yet

  function wanted() {
    if (!link || !new URLSearchParams(location.search).has('record')) return false;
    try {
      FS.mkdir(DIR);
    } catch (e) {
      if (!FS.analyzePath(DIR).exists) return false;
    }
    return true;
  }

  function baseName(path) { return path.slice(path.lastIndexOf('/') + 1); }

  function offer(name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    // Some browsers read the bytes only some time after the click.
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  // The script as far as the session has come, and the starting cube file.
  function download() {
    if (!script) return;
    var written = FS.readFile(script);
    var more = new TextEncoder().encode(tail);
    var whole = new Uint8Array(written.length + more.length);
    whole.set(written);
    whole.set(more, written.length);
    offer(baseName(script), whole);
    var copy = script + '.sav';
    if (FS.analyzePath(copy).exists) offer(baseName(copy), FS.readFile(copy));
  }

  function open(path) {
    script = path;
    root.setAttribute('data-recording', 'on');
    link.hidden = false;
    link.addEventListener('click', function (e) {
      e.preventDefault();
      download();
    });
  }

  function done() {
    tail = '';
    root.setAttribute('data-recording', 'ended');
    download();
  }

  return {
    wanted: wanted,
    open: open,
    tail: function (lines) { tail = lines; },
    done: done
  };
})();
