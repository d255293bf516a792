// The speaker as a square wave of Web Audio, and the bar's Mute box, which
// is remembered in the browser. Browsers start sound only after a gesture:
// the first key or click makes the oscillator, and the tone that should be
// sounding then starts.
import {page, testMode} from './state.js';
import {screen} from './screen.js';

const muteBox = document.getElementById('mute');
let audio = null, oscillator = null, gain = null, toneHz = 0;
let muted = localStorage.getItem('ploterra-mute') === '1';
muteBox.checked = muted;

function startAudio() {
  if (audio) {
    if (audio.state === 'suspended') audio.resume();
    return;
  }
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  audio = new Context();
  oscillator = audio.createOscillator();
  oscillator.type = 'square';
  gain = audio.createGain();
  gain.gain.value = 0;
  oscillator.connect(gain).connect(audio.destination);
  oscillator.start();
  sound();
}
document.addEventListener('keydown', startAudio, true);
document.addEventListener('mousedown', startAudio, true);

function sound() {
  if (!audio) return;
  const at = audio.currentTime;
  if (toneHz > 0) oscillator.frequency.setValueAtTime(toneHz, at);
  gain.gain.setValueAtTime(toneHz > 0 && !muted ? 0.1 : 0, at);
}

page.speaker = function (hz) {
  if (hz === toneHz) return;
  toneHz = hz;
  if (testMode) page.audioLog.push({ms: performance.now(), hz});
  sound();
};

muteBox.addEventListener('change', () => {
  muted = muteBox.checked;
  localStorage.setItem('ploterra-mute', muted ? '1' : '0');
  sound();
  screen.focus();
});
