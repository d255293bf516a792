// The saved screens' folder, kept in the browser's storage (IndexedDB):
// mounted before the program starts, and every file the program closes,
// renames or removes there is stored soon after. page.settled() waits
// until all of that has reached the storage.
import {program} from './program.js';
import {page} from './state.js';
import {say} from './status.js';

export const savedDir = '/screens';  // Disk access works here

let syncTimer = null;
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

export function persist() {
  if (syncTimer !== null) return;
  syncTimer = setTimeout(() => {
    syncTimer = null;
    page.syncing++;
    program.FS.syncfs(false, (error) => {
      page.syncing--;
      if (error) say('Saved screens could not be stored in the browser: ' + error, true);
      stored();
      flushSettled();
    });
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

export function mountSaved(done) {
  program.FS.mkdir(savedDir);
  program.FS.mount(program.IDBFS, {}, savedDir);
  program.FS.syncfs(true, (error) => {
    if (error) say('Saved screens are not available in this browser: ' + error, true);
    // A file closed, renamed or removed in the saved folder: store it.
    for (const name of ['close', 'rename', 'unlink']) {
      const original = program.FS[name];
      program.FS[name] = function (first, second) {
        const result = original.apply(this, arguments);
        const path = name === 'close' ? first && first.path : first;
        if (inSaved(path) || (name === 'rename' && inSaved(second))) persist();
        return result;
      };
    }
    stored();
    done();
  });
}
