// The page around the program: the canvas at the largest whole scale that
// fits (screen.js) with the program's pointer over it (pointer.js), the
// speaker as a square wave (sound.js), the saved screens kept in the
// browser's storage (storage.js) with download and upload (files.js),
// screenshots (shots.js), and the replay of a script named in the address
// (replay.js), its files offered for download when it ends. This module
// starts the program: it gives the program's JavaScript (ploterra.js,
// loaded after it) its settings as `Module`.
import './pointer.js';
import './sound.js';
import './files.js';
import {fetchReplay, listReplayFiles, replayDir, replayName} from './replay.js';
import {fit, screen, toggleFullScreen} from './screen.js';
import {screenshot} from './shots.js';
import {page} from './state.js';
import {say, showingError} from './status.js';
import {mountSaved, savedDir} from './storage.js';

page.shortcut = function (key) {
  if (key === 12) {
    screenshot();
  } else if (key === 11) {
    toggleFullScreen();
  }
};

page.ended = function () {
  page.finished = true;
  page.running = false;
  if (!showingError()) {
    say(replayName ? `Replay of ${replayName} finished`
                   : 'The program has ended; reload the page to start again');
  }
  if (replayName) listReplayFiles();
};

window.Module = {
  canvas: screen,
  arguments: [],
  print: (text) => console.log(text),
  printErr: (text) => {
    console.warn(text);
    say(text.replace(/^ploterra: /, ''), true);
  },
  preRun: [() => {
    addRunDependency('saved-screens');
    mountSaved(() => {
      FS.mkdir(replayDir);
      if (!replayName) {
        FS.chdir(savedDir);
        removeRunDependency('saved-screens');
        return;
      }
      fetchReplay().then((text) => {
        FS.writeFile(replayDir + '/script', text);
        FS.chdir(replayDir);
        // run() took the array itself before this callback.
        Module.arguments.push('--headless', '--script', replayDir + '/script');
        say('Replaying ' + replayName);
        removeRunDependency('saved-screens');
      }, (error) => {
        say(error.message, true);
        page.finished = true;
      });
    });
  }],
  onRuntimeInitialized: () => {
    page.running = true;
    if (!replayName) say('Click the screen or press a key; Esc and the function keys go to the program');
    screen.focus();
  },
  onAbort: (what) => say('The program stopped: ' + what, true),
};

fit();
