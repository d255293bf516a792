// The page around the program: the canvas at the largest whole scale that
// fits (screen.js) with the program's pointer over it (pointer.js), the
// speaker as a square wave (sound.js), the saved screens kept in the
// browser's storage (storage.js) with download and upload (files.js),
// screenshots (shots.js), and the replay of a script named in the address
// (replay.js), its files offered for download when it ends, and the bar of
// your own curves (curves.js). This module starts the program
// (program.js): the demonstration, the plot the address names, or the
// replay; then again for each plot the bar or the history asks for.
import './pointer.js';
import './sound.js';
import './files.js';
import {dataDir, onPlot, placeErrors, plotInAddress, programArguments, showFieldError, showLegend,
        showPlot} from './curves.js';
import {onErrors, startProgram} from './program.js';
import {fetchReplay, listReplayFiles, replayDir, replayName} from './replay.js';
import {fit, screen, toggleFullScreen} from './screen.js';
import {screenshot} from './shots.js';
import {page} from './state.js';
import {say, showingError} from './status.js';
import {mountSaved, savedDir} from './storage.js';

// The address's replay runs until the bar or the history asks for a plot.
let replaying = replayName !== null;
// The replay's script as the program reads it.
const replayScript = replayDir + '/script';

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
    say(replaying ? `Replay of ${replayName} finished`
                  : 'The program has ended; reload the page to start again');
  }
  if (replaying) listReplayFiles();
};

// The program's messages: under the bar's field they are about, and the
// last one (without the lines that show its formula) in the status line.
onErrors((lines) => {
  placeErrors(lines);
  const last = lines.filter((line) => !/^\s/.test(line)).pop();
  if (last === undefined) return;
  // A message about one of the script's lines names the script as the
  // address does, not by the copy the program reads.
  let shown = last.replace(/^ploterra: /, '');
  if (replayName && shown.startsWith(replayScript + ':')) {
    shown = replayName + shown.slice(replayScript.length);
  }
  say(shown, true);
});

// What the program finds before main: the saved screens, and the replay's
// script or the open data file.
function prepare(instance, plot) {
  const fs = instance.FS;
  return new Promise((resolve) => mountSaved(fs, instance.IDBFS, resolve)).then(() => {
    fs.mkdir(replayDir);
    if (replaying) {
      return fetchReplay().then((text) => {
        fs.writeFile(replayScript, text);
        fs.chdir(replayDir);
        // The program took the array itself when it was made.
        instance.arguments.push('--headless', '--script', replayScript);
        say('Replaying ' + replayName);
      });
    }
    if (plot && plot.data) {
      if (!plot.data.bytes) {
        const message = `${plot.data.name} was opened on another visit: open it again with Open data`;
        showFieldError('data', message);
        throw new Error(message);
      }
      fs.mkdir(dataDir);
      fs.writeFile(dataDir + '/' + plot.data.name, plot.data.bytes);
    }
    fs.chdir(savedDir);
    return undefined;
  });
}

function started() {
  if (!replaying) say('Click the screen or press a key; Esc and the function keys go to the program');
  screen.focus();
}

function start(plot) {
  const args = replaying || !plot ? [] : programArguments(plot);
  startProgram(args, (instance) => prepare(instance, plot), started,
               () => showLegend(replaying ? null : plot));
}

onPlot((plot) => {
  replaying = false;
  start(plot);
});

const first = plotInAddress();
showPlot(first);
start(first);
fit();
