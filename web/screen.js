// The emulated screen in the canvas: the program's pictures, the scale they
// are shown at, full screen, and where the canvas lies for the pointer.
//
// The scale is the largest whole number of device pixels per screen pixel
// that lets a 640 x 480 screen fit, so every screen pixel is the same
// square of device pixels. Every mode keeps that scale: the 400-row text
// screen and the 350-row graphics screen are shown as they are, centred,
// rather than stretched to 4:3, which a whole scale cannot do without rows
// of different thickness or blurred ones.
//
// A page too small for one whole scale gets the screen shrunk to fit it
// instead, smoothed so that one-pixel lines stay visible: screen pixels are
// then no longer equal squares. The scale is chosen again when the page is
// resized and when the display's scaling changes alone (the window moved to
// another monitor, the browser zoomed).
import {page} from './state.js';

export const screen = document.getElementById('screen');
const stage = document.getElementById('stage');
const context = screen.getContext('2d', {alpha: false});

let screenWidth = 640, screenHeight = 400;
let scale = 1;  // CSS pixels per screen pixel
let image = null;
const fitListeners = [];

export function screenScale() {
  return scale;
}

// `listener` runs after every change of scale.
export function onFit(listener) {
  fitListeners.push(listener);
}

export function fit() {
  const ratio = window.devicePixelRatio || 1;
  const width = stage.clientWidth * ratio, height = stage.clientHeight * ratio;
  const fits = Math.min(width / 640, height / 480);
  // A stage with no room yet (hidden, not laid out) keeps one whole scale.
  const shrunk = fits > 0 && fits < 1;
  scale = (shrunk ? fits : Math.max(1, Math.floor(fits))) / ratio;
  screen.style.width = screenWidth * scale + 'px';
  screen.style.height = screenHeight * scale + 'px';
  document.body.classList.toggle('shrunk', shrunk);
  fitListeners.forEach((listener) => listener());
}
window.addEventListener('resize', fit);

// The display's scaling as a media query that stops matching when it
// changes; each change asks again at the new ratio.
function followPixelRatio() {
  const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  query.addEventListener('change', () => {
    fit();
    followPixelRatio();
  }, {once: true});
}
followPixelRatio();

page.present = function (rgba, width, height) {
  if (width !== screenWidth || height !== screenHeight || !image) {
    screenWidth = width;
    screenHeight = height;
    screen.width = width;
    screen.height = height;
    image = context.createImageData(width, height);
    fit();
  }
  image.data.set(rgba);
  context.putImageData(image, 0, 0);
  page.lastPresent = performance.now();
  // The program starts in text mode: its first picture is the text screen.
  if (page.firstText === null) {
    page.firstText = page.lastPresent;
    requestAnimationFrame(() => { page.textDrawn = performance.now(); });
  }
  // The graphics screens are taller or shorter than the text screen.
  if (page.plotDrawn === null && height !== 400) {
    page.plotDrawn = 0;
    requestAnimationFrame(() => { page.plotDrawn = performance.now(); });
  }
};

page.view = function () {
  const rect = screen.getBoundingClientRect();
  return {left: rect.left, top: rect.top, scale: rect.width / screenWidth};
};

export function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (stage.requestFullscreen) {
    stage.requestFullscreen().catch(() => {});
  }
}

screen.addEventListener('contextmenu', (e) => e.preventDefault());
screen.addEventListener('mousedown', () => screen.focus());
