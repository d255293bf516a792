// Starts the program in the page, and again for each plot the bar asks for.
// Each start is a fresh instance (createPloterra, from ploterra.js) with its
// own memory and files; the instance before it is retired first (its
// listeners gone, its wait never ending), so one program has the page at a
// time. program.FS is the running instance's file system.
import {page} from './state.js';
import {say} from './status.js';

export const program = {FS: null, IDBFS: null};

let current = null;      // the settings object, which becomes the instance
const errorListeners = [];

// `listener(lines)` hears each run's standard error as it grows.
export function onErrors(listener) {
  errorListeners.push(listener);
}

// Starts the program with `args`. `prepare(instance)`, a promise, runs
// before main (the saved screens mounted, a script or data file written);
// a refusal ends the start with its message. `started()` runs once the
// program's runtime is up.
export function startProgram(args, prepare, started) {
  if (current) {
    current.retired = true;
    if (current.ploterraRetire) current.ploterraRetire();
    page.wake = null;
    page.speaker(0);
    page.pointer(0, 0, false);
  }
  page.running = false;
  page.finished = false;
  const errors = [];
  const settings = {
    arguments: args.slice(),
    print: (text) => console.log(text),
    printErr: (text) => {
      if (settings.retired) return;
      console.warn(text);
      errors.push(text);
      errorListeners.forEach((listener) => listener(errors));
    },
    preRun: [(instance) => {
      program.FS = instance.FS;
      program.IDBFS = instance.IDBFS;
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
      page.running = true;
      started();
    },
    onAbort: (what) => {
      if (!settings.retired) say('The program stopped: ' + what, true);
    },
  };
  current = settings;
  createPloterra(settings);
}
