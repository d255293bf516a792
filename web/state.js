// The page's record, shared with the program's side of the browser backend
// (library_ploterra.js calls PloterraPage.present, .speaker, ...) and read
// by the page's tests. Each module fills in the calls and fields of its own
// job; the fields here are the ones several modules read.
//
// ?test keeps a log of the speaker's changes (audioLog) for the page's
// tests; the sound itself is the same either way.
export const params = new URLSearchParams(location.search);
export const testMode = params.has('test');

export const page = {
  audioLog: [],
  firstText: null,   // performance.now() when the text screen first reached the canvas
  textDrawn: null,   // performance.now() of the first frame that shows it
  plotDrawn: null,   // performance.now() of the first frame that shows a plot screen
  lastPresent: 0,    // performance.now() of the last new picture
  pointerAt: {x: 0, y: 0, visible: false},
  running: false,
  finished: false,
  syncing: 0,
};

// The program's JavaScript finds the page under this name.
window.PloterraPage = page;
