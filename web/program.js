// Starts the program in the page, and again for each plot the bar asks for.
// Each start is a fresh instance (createPloterra, from ploterra.js) with its
// own memory and files. The instance before it goes on until the new one's
// machine is up, and is retired then (its listeners gone, its wait never
// ending), so one program has the page at a time, and a plot the program
// refuses before its machine starts leaves the one before running.
// program.FS is the file system of the instance that has the page.
import {page} from './state.js';
import {say} from './status.js';

export const program = {FS: null};

let current = null;      // the newest settings object, which becomes the instance
let showing = null;      // the instance whose machine has the page
const errorListeners = [];

// `listener(lines)` hears each run's standard error as it grows.
export function onErrors(listener) {
  errorListeners.push(listener);
}

// The machine of `instance` is up: it takes the page from the one before.
page.started = function (instance) {
  if (showing && showing !== instance) {
    showing.retired = true;
    if (showing.ploterraRetire) showing.ploterraRetire();
    page.speaker(0);
    page.pointer(0, 0, false);
  }
  showing = instance;
  program.FS = instance.FS;
  page.running = true;
  page.finished = false;
  instance.up();
};

// Starts the program with `args`. `prepare(instance)`, a promise, runs
// before main (the saved screens mounted, a script or data file written);
// a refusal ends the start with its message. `started()` runs once the
// program's runtime is up, `up()` once its machine has the page.
export function startProgram(args, prepare, started, up) {
  // A start not yet at its machine gives way at once.
  if (current && current !== showing) current.retired = true;
  const errors = [];
  const settings = {
    up,
    arguments: args.slice(),
    print: (text) => console.log(text),
    printErr: (text) => {
      if (settings.retired) return;
      console.warn(text);
      errors.push(text);
      errorListeners.forEach((listener) => listener(errors));
    },
    preRun: [(instance) => {
      // The first instance's files are the page's from the start.
      if (!showing) program.FS = instance.FS;
      instance.addRunDependency('page');
      prepare(instance).then(() => {
        if (!settings.retired) instance.removeRunDependency('page');
      }, (error) => {
        if (settings.retired) return;
        say(error.message, true);
        page.finished = true;
      });
    }],
    onRuntimeInitialized: () => {
      if (settings.retired) return;
      if (!showing) page.running = true;
      started();
    },
    onAbort: (what) => {
      if (!settings.retired) say('The program stopped: ' + what, true);
    },
  };
  current = settings;
  createPloterra(settings);
}
