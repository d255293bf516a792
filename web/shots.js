// Pictures of the screen: the Screenshot button and F12 download the canvas
// as a PNG; the program's own PNG files (a script's shot) are encoded by
// the browser's PNG encoder through a canvas of their own.
import {offer} from './download.js';
import {page} from './state.js';
import {screen} from './screen.js';

function stamp() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
      two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
}

export function screenshot() {
  screen.toBlob((blob) => {
    if (blob) offer(blob, 'ploterra-' + stamp() + '.png');
  }, 'image/png');
}

document.getElementById('shot').addEventListener('click', () => {
  screenshot();
  screen.focus();
});

page.encodePng = function (rgba, width, height) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const c = canvas.getContext('2d');
  const data = c.createImageData(width, height);
  data.data.set(rgba);
  c.putImageData(data, 0, 0);
  const text = atob(canvas.toDataURL('image/png').split(',')[1]);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
};
