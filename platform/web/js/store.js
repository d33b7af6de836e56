// The cube file as the browser keeps it (IndexedDB): one record, read,
// written and made in transactions that every tab of the site shares.
// Every request ends, in success or not; js/files.js holds the locks and
// the folder's copy.
/* global FS */
/* exported TorixStore */
var TorixStore = (function () {
  'use strict';

  var SAV = '/play/torix.sav';
  // The stored folder's layout, as earlier builds left it (Emscripten's
  // IDBFS): one record per file, keyed by its path.
  var DB_NAME = '/play', DB_VERSION = 21, STORE = 'FILE_DATA';
  var NEW_FILE_MODE = 33206;  // a regular file, rw-rw-rw-

  function openDb() {
    return new Promise(function (resolve) {
      var req;
      try {
        req = window.indexedDB.open(DB_NAME, DB_VERSION);
      } catch (e) {
        resolve(null);
        return;
      }
      req.onupgradeneeded = function () {
        var db = req.result;
        var store = db.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE) : db.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function () { resolve(req.result); };
      req.onerror = function () { resolve(null); };
      req.onblocked = function () { resolve(null); };
    });
  }

  // Runs work(store, set) in one transaction; resolves to what work set
  // when the transaction completed, or to {failed: reason} when it did not.
  function transact(mode, work) {
    return openDb().then(function (db) {
      if (!db) return { failed: 'no database' };
      return new Promise(function (resolve) {
        var result;
        var end = function (r) {
          db.close();
          resolve(r);
        };
        try {
          var tx = db.transaction(STORE, mode);
          tx.oncomplete = function () { end(result); };
          tx.onabort = function () { end({ failed: tx.error ? tx.error.name : 'aborted' }); };
          work(tx.objectStore(STORE), function (r) { result = r; });
        } catch (e) {
          end({ failed: e.name || String(e) });
        }
      });
    });
  }

  // What a record is: a file (its bytes), nothing, or something else.
  function kindOf(rec) {
    if (rec === undefined) return { kind: 'none' };
    if (rec && typeof rec.mode === 'number' && FS.isFile(rec.mode) && rec.contents instanceof Uint8Array) {
      return { kind: 'file', bytes: rec.contents };
    }
    return { kind: 'other' };
  }

  // The bytes of now that differ from base, put on the stored file as it is.
  function changed(stored, base, now) {
    var out = new Uint8Array(Math.max(stored.length, now.length));
    out.set(stored);
    for (var i = 0; i < now.length; i++) {
      if (i >= stored.length || i >= base.length || now[i] !== base[i]) out[i] = now[i];
    }
    return out;
  }

  function same(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // The stored file: {kind, bytes}, or {failed}.
  function read() {
    return transact('readonly', function (store, set) {
      var get = store.get(SAV);
      get.onsuccess = function () { set(kindOf(get.result)); };
    });
  }

  // Puts what a handle changed (now against base, what it opened) on the
  // stored file as it is; resolves to true, or to why it could not.
  function write(base, now) {
    return transact('readwrite', function (store, set) {
      var get = store.get(SAV);
      get.onsuccess = function () {
        var was = kindOf(get.result);
        var bytes = was.kind === 'file' ? changed(was.bytes, base, now) : now;
        set(true);
        if (was.kind === 'file' && same(bytes, was.bytes)) return;  // nothing to write
        store.put({ timestamp: new Date(), mode: FS.stat(SAV).mode, contents: bytes }, SAV);
      };
    }).then(function (r) { return r === true ? true : r.failed; });
  }

  // Stores bytes as the file where there is none (and bytes is not null):
  // resolves to the stored file as read, to {kind: 'file', bytes, made: true}
  // when this made it, or to {failed}.
  function makeIfNone(bytes) {
    return transact('readwrite', function (store, set) {
      var get = store.get(SAV);
      get.onsuccess = function () {
        var was = kindOf(get.result);
        set(was);
        if (was.kind === 'none' && bytes) {
          store.put({ timestamp: new Date(), mode: NEW_FILE_MODE, contents: bytes }, SAV);
          set({ kind: 'file', bytes: bytes, made: true });
        }
      };
    });
  }

  return { read: read, write: write, makeIfNone: makeIfNone };
})();
