// The page around the program: the canvas at the largest whole scale that
// fits, the program's pointer drawn over it, the speaker as a square wave,
// the saved screens kept in the browser's storage
// (IndexedDB) with download and upload, a screenshot, and the replay of a
// script named in the address (index.html?script=NAME, from this site only).
//
// ?test keeps a log of the speaker's changes (PloterraPage.audioLog) for the
// page's tests; the sound itself is the same either way.
'use strict';

var PloterraPage = (function () {
  var params = new URLSearchParams(location.search);
  var testMode = params.has('test');
  var screen = document.getElementById('screen');
  var context = screen.getContext('2d', {alpha: false});
  var pointerCanvas = document.getElementById('pointer');
  var statusLine = document.getElementById('status');
  var muteBox = document.getElementById('mute');
  var fileList = document.getElementById('files');
  var savedDir = '/screens';  // Disk access works here; kept in IndexedDB
  var replayDir = '/replay';  // a replay's own files, gone with the page
  var replayScript = replayDir + '/script';  // the script's copy there
  var maxNameLength = 17;     // what Disk access's name box holds

  var page = {
    audioLog: [],
    firstText: null,   // performance.now() when the text screen first reached the canvas
    textDrawn: null,   // performance.now() of the first frame that shows it
    lastPresent: 0,    // performance.now() of the last new picture
    pointerAt: {x: 0, y: 0, visible: false},
    running: false,
    finished: false,
    syncing: 0,
  };

  // --- status line -----------------------------------------------------------
  function say(text, isError) {
    statusLine.textContent = text;
    statusLine.className = isError ? 'error' : '';
  }

  // --- screen ------------------------------------------------------------------
  var screenWidth = 640, screenHeight = 400, scale = 1;
  var image = null;

  // The largest whole number of device pixels per screen pixel that lets
  // a 640 x 480 screen fit, so every screen pixel is the same square of
  // device pixels. Every mode keeps that scale: the 400-row text screen and
  // the 350-row graphics screen are shown as they are, centred, rather than
  // stretched to 4:3, which a whole scale cannot do without rows of
  // different thickness or blurred ones.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var stage = document.getElementById('stage');
    var width = stage.clientWidth * ratio, height = stage.clientHeight * ratio;
    var whole = Math.max(1, Math.floor(Math.min(width / 640, height / 480)));
    scale = whole / ratio;
    screen.style.width = screenWidth * scale + 'px';
    screen.style.height = screenHeight * scale + 'px';
    placePointer();
  }
  window.addEventListener('resize', fit);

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
      requestAnimationFrame(function () { page.textDrawn = performance.now(); });
    }
  };

  page.view = function () {
    var rect = screen.getBoundingClientRect();
    return {left: rect.left, top: rect.top, scale: rect.width / screenWidth};
  };

  // --- the program's pointer -----------------------------------------------
  page.pointerShape = function (rgba, width, height) {
    pointerCanvas.width = width;
    pointerCanvas.height = height;
    var shape = pointerCanvas.getContext('2d').createImageData(width, height);
    shape.data.set(rgba);
    pointerCanvas.getContext('2d').putImageData(shape, 0, 0);
    placePointer();
  };

  function placePointer() {
    var at = page.pointerAt;
    pointerCanvas.style.display = at.visible ? 'block' : 'none';
    pointerCanvas.style.width = pointerCanvas.width * scale + 'px';
    pointerCanvas.style.height = pointerCanvas.height * scale + 'px';
    pointerCanvas.style.transform =
        'translate(' + at.x * scale + 'px,' + at.y * scale + 'px)';
  }

  page.pointer = function (x, y, visible) {
    page.pointerAt = {x: x, y: y, visible: visible};
    placePointer();
  };

  // --- speaker ---------------------------------------------------------------
  // Browsers start sound only after a gesture: the first key or click makes
  // the oscillator, and the tone that should be sounding then starts.
  var audio = null, oscillator = null, gain = null, toneHz = 0;
  var muted = localStorage.getItem('ploterra-mute') === '1';
  muteBox.checked = muted;

  function startAudio() {
    if (audio) {
      if (audio.state === 'suspended') audio.resume();
      return;
    }
    var Context = window.AudioContext || window.webkitAudioContext;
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
    var at = audio.currentTime;
    if (toneHz > 0) oscillator.frequency.setValueAtTime(toneHz, at);
    gain.gain.setValueAtTime(toneHz > 0 && !muted ? 0.1 : 0, at);
  }

  page.speaker = function (hz) {
    if (hz === toneHz) return;
    toneHz = hz;
    if (testMode) page.audioLog.push({ms: performance.now(), hz: hz});
    sound();
  };

  muteBox.addEventListener('change', function () {
    muted = muteBox.checked;
    localStorage.setItem('ploterra-mute', muted ? '1' : '0');
    sound();
    screen.focus();
  });

  // --- screenshot and full screen ---------------------------------------------
  function stamp() {
    var d = new Date();
    var two = function (n) { return String(n).padStart(2, '0'); };
    return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
        two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
  }

  function offer(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  function screenshot() {
    screen.toBlob(function (blob) {
      if (blob) offer(blob, 'ploterra-' + stamp() + '.png');
    }, 'image/png');
  }
  document.getElementById('shot').addEventListener('click', function () {
    screenshot();
    screen.focus();
  });

  page.shortcut = function (key) {
    if (key === 12) {
      screenshot();
    } else if (key === 11) {
      var frame = document.getElementById('stage');
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (frame.requestFullscreen) {
        frame.requestFullscreen().catch(function () {});
      }
    }
  };

  page.encodePng = function (rgba, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var c = canvas.getContext('2d');
    var data = c.createImageData(width, height);
    data.data.set(rgba);
    c.putImageData(data, 0, 0);
    var text = atob(canvas.toDataURL('image/png').split(',')[1]);
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  };

  // --- saved screens ---------------------------------------------------------
  // Every file the program closes or renames in the saved folder goes to
  // IndexedDB soon after; page.settled() waits for that.
  var syncTimer = null;
  var settledWaiters = [];

  function flushSettled() {
    if (page.syncing === 0 && syncTimer === null) {
      settledWaiters.splice(0).forEach(function (resolve) { resolve(); });
    }
  }

  function persist() {
    if (syncTimer !== null) return;
    syncTimer = setTimeout(function () {
      syncTimer = null;
      page.syncing++;
      FS.syncfs(false, function (error) {
        page.syncing--;
        if (error) say('Saved screens could not be stored in the browser: ' + error, true);
        listFiles();
        flushSettled();
      });
    }, 50);
  }

  page.settled = function () {
    return new Promise(function (resolve) {
      settledWaiters.push(resolve);
      flushSettled();
    });
  };

  function inSaved(path) {
    return typeof path === 'string' && path.indexOf(savedDir + '/') === 0;
  }

  function listFiles() {
    var chosen = fileList.value;
    fileList.textContent = '';
    var names = [];
    try {
      names = FS.readdir(savedDir).filter(function (name) {
        return name !== '.' && name !== '..' && FS.isFile(FS.stat(savedDir + '/' + name).mode);
      }).sort();
    } catch (e) {
    }
    if (names.length === 0) {
      var none = document.createElement('option');
      none.textContent = '(no saved screens)';
      none.value = '';
      fileList.appendChild(none);
    }
    names.forEach(function (name) {
      var option = document.createElement('option');
      option.textContent = option.value = name;
      fileList.appendChild(option);
    });
    if (names.indexOf(chosen) >= 0) fileList.value = chosen;
  }

  document.getElementById('download').addEventListener('click', function () {
    var name = fileList.value;
    if (!name) return;
    try {
      offer(new Blob([FS.readFile(savedDir + '/' + name)],
                     {type: 'application/octet-stream'}), name);
    } catch (e) {
      say('Cannot read ' + name, true);
    }
    screen.focus();
  });

  var uploadInput = document.getElementById('upload-file');
  document.getElementById('upload').addEventListener('click', function () {
    uploadInput.click();
  });
  // Only names that Disk access can type: no folder, no more than its box
  // holds. The content is checked by Restore, like any file on a disk.
  uploadInput.addEventListener('change', function () {
    var file = uploadInput.files[0];
    uploadInput.value = '';
    if (!file) return;
    var name = file.name;
    if (name.length > maxNameLength || name === '.' || name === '..' || /[\/\\]/.test(name) ||
        /[^\x20-\x7e]/.test(name)) {
      say('"' + name + '" cannot be typed into Disk access: rename it to at most ' +
          maxNameLength + ' plain characters', true);
      return;
    }
    file.arrayBuffer().then(function (buffer) {
      FS.writeFile(savedDir + '/' + name, new Uint8Array(buffer));
      persist();
      listFiles();
      fileList.value = name;
      say('Uploaded ' + name + ': Disk access, Restore screen, then type its name');
      screen.focus();
    });
  });

  // --- the program -----------------------------------------------------------
  page.ended = function () {
    page.finished = true;
    page.running = false;
    if (!statusLine.classList.contains('error')) {
      say(replayName ? 'Replay of ' + replayName + ' finished' :
                       'The program has ended; reload the page to start again');
    }
  };

  var replayName = params.get('script');

  // A script from this site only, read before the program starts.
  function fetchReplay() {
    var url;
    try {
      url = new URL(replayName, location.href);
    } catch (e) {
      url = null;
    }
    if (!url || url.origin !== location.origin) {
      return Promise.reject(new Error("cannot read the script '" + replayName +
                                      "': not on this site"));
    }
    return fetch(url, {cache: 'no-store'}).then(function (response) {
      if (!response.ok) {
        throw new Error("cannot read the script '" + replayName + "' (" + response.status + ')');
      }
      return response.text();
    }, function () {
      throw new Error("cannot read the script '" + replayName + "'");
    });
  }

  function mountSaved(done) {
    FS.mkdir(savedDir);
    FS.mount(IDBFS, {}, savedDir);
    FS.syncfs(true, function (error) {
      if (error) say('Saved screens are not available in this browser: ' + error, true);
      // A file closed, renamed or removed in the saved folder: store it.
      ['close', 'rename', 'unlink'].forEach(function (name) {
        var original = FS[name];
        FS[name] = function (first, second) {
          var result = original.apply(this, arguments);
          var path = name === 'close' ? first && first.path : first;
          if (inSaved(path) || (name === 'rename' && inSaved(second))) persist();
          return result;
        };
      });
      listFiles();
      done();
    });
  }

  window.Module = {
    canvas: screen,
    arguments: [],
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.warn(text);
      // A message about one of the script's lines names the script as the
      // address does, not by the copy the program reads.
      var shown = text.replace(/^ploterra: /, '');
      if (replayName && shown.indexOf(replayScript + ':') === 0) {
        shown = replayName + shown.slice(replayScript.length);
      }
      say(shown, true);
    },
    preRun: [function () {
      addRunDependency('saved-screens');
      mountSaved(function () {
        FS.mkdir(replayDir);
        if (!replayName) {
          FS.chdir(savedDir);
          removeRunDependency('saved-screens');
          return;
        }
        fetchReplay().then(function (text) {
          FS.writeFile(replayScript, text);
          FS.chdir(replayDir);
          // run() took the array itself before this callback.
          Module.arguments.push('--headless', '--script', replayScript);
          say('Replaying ' + replayName);
          removeRunDependency('saved-screens');
        }, function (error) {
          say(error.message, true);
          page.finished = true;
        });
      });
    }],
    onRuntimeInitialized: function () {
      page.running = true;
      if (!replayName) say('Click the screen or press a key; Esc and the function keys go to the program');
      screen.focus();
    },
    onAbort: function (what) {
      say('The program stopped: ' + what, true);
    },
  };

  screen.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  screen.addEventListener('mousedown', function () { screen.focus(); });
  fit();
  return page;
})();
