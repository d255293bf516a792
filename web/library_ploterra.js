// The page's side of the browser backend: the calls the program makes into
// the page (picture, pointer, speaker, clock, files). Each hands its
// work to the page's own modules through PloterraPage (web/state.js), which
// own the canvas, the audio and the controls around them.
mergeInto(LibraryManager.library, {
  ploterra_page_present: function (rgba, width, height) {
    PloterraPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },
  ploterra_page_pointer_shape: function (rgba, width, height) {
    PloterraPage.pointerShape(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
  },
  ploterra_page_pointer: function (x, y, visible) {
    PloterraPage.pointer(x, y, visible !== 0);
  },
  ploterra_page_view: function (view) {
    var v = PloterraPage.view();
    HEAPF64[view >> 3] = v.left;
    HEAPF64[(view >> 3) + 1] = v.top;
    HEAPF64[(view >> 3) + 2] = v.scale;
  },
  ploterra_page_speaker: function (hz) {
    PloterraPage.speaker(hz);
  },
  // Local seconds from 1970: the browser's time in its own time zone.
  ploterra_page_local_seconds: function () {
    var now = new Date();
    return Math.floor(now.getTime() / 1000) - now.getTimezoneOffset() * 60;
  },
  ploterra_page_shortcut: function (key) {
    PloterraPage.shortcut(key);
  },
  // This instance of the program: retired once the page has started another
  // (a new plot from the bar), after which it never runs again.
  // Module.ploterraRetire retires it: its event listeners go and the wait
  // it is in never ends, so the newer instance has the page to itself.
  $ploterraInstance: {retired: false, timer: null},
  $ploterraInstance__deps: ['$JSEvents'],
  $ploterraInstance__postset: 'Module["ploterraRetire"] = function () {' +
      ' ploterraInstance.retired = true; clearTimeout(ploterraInstance.timer);' +
      ' JSEvents.removeAllEventListeners(); };',
  // Hands the browser control for up to `ms` milliseconds; an event for the
  // program (PloterraPage.wake) ends the wait early. The program is
  // suspended meanwhile (ASYNCIFY).
  ploterra_page_wait__deps: ['$callUserCallback', '$ploterraInstance'],
  ploterra_page_wait: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      var done = false;
      var finish = function () {
        if (done || ploterraInstance.retired) return;
        done = true;
        clearTimeout(timer);
        PloterraPage.wake = null;
        callUserCallback(wakeUp);
      };
      var timer = setTimeout(finish, ms);
      ploterraInstance.timer = timer;
      PloterraPage.wake = function () { setTimeout(finish, 0); };
    });
  },
  ploterra_page_wake: function () {
    if (PloterraPage.wake) PloterraPage.wake();
  },
  // The machine is up: this instance takes the page from the one before.
  ploterra_page_started: function () {
    PloterraPage.started(Module);
  },
  ploterra_page_ended: function () {
    PloterraPage.ended();
  },
  ploterra_page_write_png__deps: ['$FS'],
  ploterra_page_write_png: function (rgba, width, height, path) {
    try {
      var bytes = PloterraPage.encodePng(
          HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
      FS.writeFile(UTF8ToString(path), bytes);
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
