// The saved screens' folder, kept in the browser's storage (IndexedDB):
// mounted before the program starts, and every file the program closes,
// renames or removes there is stored soon after. page.settled() waits
// until all of that has reached the storage.
import {program} from './program.js';
import {page} from './state.js';
import {say} from './status.js';

export const savedDir = '/screens';  // Disk access works here

let syncTimer = null;
const toStore = new Set();  // the file systems (one an instance) with changes
const settledWaiters = [];
const storedListeners = [];

// `listener` runs after each store, and once the folder is mounted.
export function onStored(listener) {
  storedListeners.push(listener);
}

function stored() {
  storedListeners.forEach((listener) => listener());
}

function flushSettled() {
  if (page.syncing === 0 && syncTimer === null) {
    settledWaiters.splice(0).forEach((resolve) => resolve());
  }
}

// Stores the saved folder of `fs` (the shown instance's by default) soon.
export function persist(fs = program.FS) {
  toStore.add(fs);
  if (syncTimer !== null) return;
  syncTimer = setTimeout(() => {
    syncTimer = null;
    for (const each of toStore) {
      page.syncing++;
      each.syncfs(false, (error) => {
        page.syncing--;
        if (error) say('Saved screens could not be stored in the browser: ' + error, true);
        stored();
        flushSettled();
      });
    }
    toStore.clear();
  }, 50);
}

page.settled = function () {
  return new Promise((resolve) => {
    settledWaiters.push(resolve);
    flushSettled();
  });
};

function inSaved(path) {
  return typeof path === 'string' && path.startsWith(savedDir + '/');
}

// The names of the plain files in the saved folder, sorted.
export function savedNames() {
  try {
    return program.FS.readdir(savedDir).filter((name) =>
        name !== '.' && name !== '..' && program.FS.isFile(program.FS.stat(savedDir + '/' + name).mode)).sort();
  } catch (e) {
    return [];
  }
}

// Mounts the saved folder in an instance's file system `fs` and fills it
// from the browser's storage.
export function mountSaved(fs, IDBFS, done) {
  fs.mkdir(savedDir);
  fs.mount(IDBFS, {}, savedDir);
  fs.syncfs(true, (error) => {
    if (error) say('Saved screens are not available in this browser: ' + error, true);
    // A file closed, renamed or removed in the saved folder: store it.
    for (const name of ['close', 'rename', 'unlink']) {
      const original = fs[name];
      fs[name] = function (first, second) {
        const result = original.apply(this, arguments);
        const path = name === 'close' ? first && first.path : first;
        if (inSaved(path) || (name === 'rename' && inSaved(second))) persist(fs);
        return result;
      };
    }
    stored();
    done();
  });
}
