// The bar's saved screens: the list of what Disk access saved, Download of
// the chosen one, and Upload of a screen image file from the computer into
// the saved folder. An uploaded name must be one that Disk access's name
// box can take; the content is checked by Restore, like any file on a disk.
import {offer} from './download.js';
import {program} from './program.js';
import {screen} from './screen.js';
import {say} from './status.js';
import {onStored, persist, savedDir, savedNames} from './storage.js';

const maxNameLength = 17;  // what Disk access's name box holds
const fileList = document.getElementById('files');
const uploadInput = document.getElementById('upload-file');

function listFiles() {
  const chosen = fileList.value;
  fileList.textContent = '';
  const names = savedNames();
  if (names.length === 0) {
    const none = document.createElement('option');
    none.textContent = '(no saved screens)';
    none.value = '';
    fileList.appendChild(none);
  }
  for (const name of names) {
    const option = document.createElement('option');
    option.textContent = option.value = name;
    fileList.appendChild(option);
  }
  if (names.includes(chosen)) fileList.value = chosen;
}
onStored(listFiles);

document.getElementById('download').addEventListener('click', () => {
  const name = fileList.value;
  if (!name) return;
  try {
    offer(new Blob([program.FS.readFile(savedDir + '/' + name)], {type: 'application/octet-stream'}),
          name);
  } catch (e) {
    say('Cannot read ' + name, true);
  }
  screen.focus();
});

document.getElementById('upload').addEventListener('click', () => uploadInput.click());

uploadInput.addEventListener('change', () => {
  const file = uploadInput.files[0];
  uploadInput.value = '';
  if (!file) return;
  const name = file.name;
  if (name.length > maxNameLength || name === '.' || name === '..' || /[\/\\]/.test(name) ||
      /[^\x20-\x7e]/.test(name)) {
    say(`"${name}" cannot be typed into Disk access: rename it to at most ` +
        `${maxNameLength} plain characters`, true);
    return;
  }
  file.arrayBuffer().then((buffer) => {
    program.FS.writeFile(savedDir + '/' + name, new Uint8Array(buffer));
    persist();
    listFiles();
    fileList.value = name;
    say('Uploaded ' + name + ': Disk access, Restore screen, then type its name');
    screen.focus();
  });
});
