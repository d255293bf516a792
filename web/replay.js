// The replay of a script named in the address (index.html?script=NAME):
// read from this site only, before the program starts, and run as
// --headless --script in a folder of its own that goes with the page. The
// files the replay wrote there (its shots) are listed in the bar for
// download once it has ended.
import {program} from './program.js';
import {params} from './state.js';

export const replayName = params.get('script');
export const replayDir = '/replay';

// The script's text; refused when the name leads off this site.
export function fetchReplay() {
  let url;
  try {
    url = new URL(replayName, location.href);
  } catch (e) {
    url = null;
  }
  if (!url || url.origin !== location.origin) {
    return Promise.reject(new Error(`cannot read the script '${replayName}': not on this site`));
  }
  return fetch(url, {cache: 'no-store'}).then((response) => {
    if (!response.ok) {
      throw new Error(`cannot read the script '${replayName}' (${response.status})`);
    }
    return response.text();
  }, () => {
    throw new Error(`cannot read the script '${replayName}'`);
  });
}

// Every file under `dir`, as paths below it, sorted.
function filesUnder(dir, prefix = '') {
  const found = [];
  for (const name of program.FS.readdir(dir).sort()) {
    if (name === '.' || name === '..') continue;
    const mode = program.FS.stat(dir + '/' + name).mode;
    if (program.FS.isDir(mode)) {
      found.push(...filesUnder(dir + '/' + name, prefix + name + '/'));
    } else if (program.FS.isFile(mode)) {
      found.push(prefix + name);
    }
  }
  return found;
}

// The replay's files, the script aside, as download links in the bar.
export function listReplayFiles() {
  const bar = document.getElementById('replay-files');
  let names = [];
  try {
    names = filesUnder(replayDir).filter((name) => name !== 'script');
  } catch (e) {
    return;
  }
  for (const name of names) {
    const link = document.createElement('a');
    link.textContent = name;
    link.download = name.replace(/^.*\//, '');
    link.href = URL.createObjectURL(new Blob([program.FS.readFile(replayDir + '/' + name)],
                                              {type: /\.png$/i.test(name) ? 'image/png' : ''}));
    bar.appendChild(link);
  }
  bar.hidden = names.length === 0;
}
