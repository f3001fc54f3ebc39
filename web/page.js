// The phone page around the game's module (varnok.js): the canvas fitted to the screen, the
// keyboard for the game's text fields, pause while the tab is hidden, full screen and the screen
// kept awake once the player touches it, offline play through the service worker, and the
// headless runner's script contract for tests (?script=URL, output in window.varnok.output).
'use strict';

(function () {
  const REFERENCE_WIDTH = 1080, REFERENCE_HEIGHT = 1920;
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const keyboard = document.getElementById('keyboard');
  const loading = document.getElementById('loading');

  // What tests and benchmarks read: the runner's lines, the frame times, the exit status.
  const varnok = {
    output: [],          // stdout lines (the runner's JSON lines)
    errors: [],          // stderr lines
    exitStatus: null,    // set when the game's main ends (a script ran to its end)
    started: false,      // the module runs
    firstFrameAt: null,  // performance.now() when the first frame was drawn
    frameWork: [],       // milliseconds of work of each frame, the last 36000 at most
    paused: false,
    dataStored: () => (window.Module && Module.varnokDataStored ? Module.varnokDataStored() : Promise.resolve(false)),
  };
  window.varnok = varnok;

  function showFailure(text) {
    document.getElementById('failure-text').textContent = text;
    document.getElementById('failure').hidden = false;
    loading.classList.add('done');
  }
  document.getElementById('failure-retry').addEventListener('click', () => location.reload());

  if (!document.createElement('canvas').getContext('webgl2')) {
    showFailure('This browser cannot draw the game: it needs WebGL 2. Try an up-to-date Chrome, Firefox or Safari.');
    return;
  }

  // --- The canvas: 9:16, as large as the visible area allows, centred. -------------------------
  function fitCanvas() {
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth;
    const height = view ? view.height : window.innerHeight;
    const scale = Math.min(width / REFERENCE_WIDTH, height / REFERENCE_HEIGHT);
    const cssWidth = Math.max(1, Math.floor(REFERENCE_WIDTH * scale));
    const cssHeight = Math.max(1, Math.floor(REFERENCE_HEIGHT * scale));
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    // The backing pixels follow the screen's density, but never beyond the reference canvas.
    const density = Math.min(window.devicePixelRatio || 1, REFERENCE_WIDTH / cssWidth);
    canvas.width = Math.round(cssWidth * density);
    canvas.height = Math.round(cssHeight * density);
  }
  let refitting = false;
  function refitSoon() {
    if (refitting) return;
    refitting = true;
    requestAnimationFrame(() => {
      refitting = false;
      fitCanvas();
      window.dispatchEvent(new Event('resize'));  // the module reads the new size on it
    });
  }
  // Registered before the module's own listener, so that it sees the size already set.
  window.addEventListener('resize', (event) => { if (event.isTrusted) fitCanvas(); });
  window.addEventListener('orientationchange', refitSoon);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', refitSoon);
  fitCanvas();

  // --- Full screen and wake lock: only a touch of the player may ask for them. -----------------
  let wakeLock = null;
  async function keepScreenAwake() {
    if (!('wakeLock' in navigator) || wakeLock || document.hidden) return;
    try {
      wakeLock = await navigator.wakeLock.request('screen');
      wakeLock.addEventListener('release', () => { wakeLock = null; });
    } catch (refused) {
      wakeLock = null;  // battery saver, or the browser said no: the game plays on anyway
    }
  }
  const isTouchDevice = window.matchMedia('(pointer: coarse)').matches;
  let askedFullscreen = false;
  function onFirstGestures() {
    keepScreenAwake();
    if (askedFullscreen || !isTouchDevice || params.has('script')) return;
    askedFullscreen = true;
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({navigationUI: 'hide'})
          .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('portrait') : null))
          .catch(() => undefined)
          .finally(refitSoon);
    }
  }
  document.addEventListener('pointerup', onFirstGestures, true);
  document.addEventListener('touchend', onFirstGestures, true);
  document.addEventListener('fullscreenchange', refitSoon);

  // --- Hidden tab: the game and its sound pause, and go on where they were. ------------------
  function audioContext() { return window.Module && Module.SDL2 ? Module.SDL2.audioContext : null; }
  document.addEventListener('visibilitychange', () => {
    if (!varnok.started) return;
    const context = audioContext();
    if (document.hidden) {
      varnok.paused = true;
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      if (context && context.state === 'running') context.suspend();
    } else {
      varnok.paused = false;
      if (Module.resumeMainLoop) Module.resumeMainLoop();
      if (context && context.state === 'suspended') context.resume();
      keepScreenAwake();
    }
  });

  // --- The keyboard for the game's text fields. ---------------------------------------------
  // The game names the field it focuses (open) and lets go of it (close); what the player types
  // in the hidden field goes to the game as typed text and backspaces. A touch on a field opens
  // the keyboard within the touch itself, which is what iOS needs to show it.
  let typed = '';
  function canvasPoint(event) {
    const box = canvas.getBoundingClientRect();
    const point = event.changedTouches ? event.changedTouches[0] : event;
    return [(point.clientX - box.left) / box.width * REFERENCE_WIDTH,
            REFERENCE_HEIGHT - (point.clientY - box.top) / box.height * REFERENCE_HEIGHT];
  }
  function call(name, ...args) {
    if (!varnok.started || !Module['_' + name]) return 0;
    const types = args.map((a) => (typeof a === 'string' ? 'string' : 'number'));
    return Module.ccall(name, 'number', types, args);
  }
  canvas.addEventListener('touchend', (event) => {
    if (call('varnok_text_field_at', ...canvasPoint(event))) keyboard.focus({preventScroll: true});
  });
  const keyboardApi = {
    open(text) {
      typed = keyboard.value = text || '';
      if (document.activeElement !== keyboard) keyboard.focus({preventScroll: true});
    },
    close() {
      if (document.activeElement === keyboard) keyboard.blur();
      typed = keyboard.value = '';
    },
  };
  keyboard.addEventListener('input', () => {
    const now = keyboard.value;
    let common = 0;
    while (common < typed.length && common < now.length && typed[common] === now[common]) common++;
    // Characters, not UTF-16 units: an emoji is one backspace.
    for (let i = [...typed.slice(common)].length; i > 0; i--) call('varnok_text_backspace');
    if (now.length > common) call('varnok_text_type', now.slice(common));
    typed = now;
  });
  // The keys stay with the field: the module would otherwise take them as game keys too.
  for (const type of ['keydown', 'keyup', 'keypress']) {
    keyboard.addEventListener(type, (event) => {
      event.stopPropagation();
      if (type === 'keydown' && (event.key === 'Enter' || event.key === 'Escape')) {
        event.preventDefault();
        keyboard.blur();
      }
    });
  }
  keyboard.addEventListener('blur', () => {
    call('varnok_text_done');
    typed = keyboard.value = '';
  });

  // --- The module. ----------------------------------------------------------------------------
  const args = [];
  // The game's requests go to the server that served the page: same origin, no CORS.
  args.push('--service-uri', params.get('service') || new URL('webservice52.asmx/', location.href).href);
  const scriptUrl = params.get('script');
  const scriptText = scriptUrl
      ? fetch(scriptUrl).then((r) => {
          if (!r.ok) throw new Error('the script ' + scriptUrl + ' answered ' + r.status);
          return r.text();
        })
      : null;
  if (scriptUrl) args.push('--script', '/tmp/varnok-script.txt');
  if (params.has('fps')) args.push('--fps', params.get('fps'));

  let frameStarted = 0;
  window.Module = {
    canvas,
    arguments: args,
    varnokKeyboard: keyboardApi,
    print(line) {
      varnok.output.push(line);
      console.log(line);
    },
    printErr(line) {
      varnok.errors.push(line);
      console.warn(line);
    },
    setStatus(text) {
      const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (match) document.getElementById('loading-fill').style.width = (100 * match[1] / match[2]) + '%';
    },
    preRun: [function varnokLoadScript() {
      if (!scriptText) return;
      addRunDependency('varnok-script');
      scriptText.then((text) => {
        FS.mkdirTree('/tmp');
        FS.writeFile('/tmp/varnok-script.txt', text);
        removeRunDependency('varnok-script');
      }).catch((e) => showFailure(String(e.message || e)));
    }],
    onRuntimeInitialized() { varnok.started = true; },
    preMainLoop() { frameStarted = performance.now(); },
    postMainLoop() {
      const now = performance.now();
      if (varnok.firstFrameAt === null) {
        varnok.firstFrameAt = now;
        loading.classList.add('done');
      }
      if (varnok.frameWork.length >= 36000) varnok.frameWork.shift();
      varnok.frameWork.push(now - frameStarted);
    },
    onExit(status) { varnok.exitStatus = status; },
    onAbort(what) {
      varnok.exitStatus = varnok.exitStatus === null ? -1 : varnok.exitStatus;
      showFailure('The game stopped: ' + what + '. Reload to start again.');
    },
    varnokStorageLost() { console.warn('varnok: progress is kept only until the tab closes'); },
    noExitRuntime: false,
  };

  const module = document.createElement('script');
  module.src = 'varnok.js';
  module.onerror = () => showFailure('The game could not be loaded. Check the connection and try again.');
  document.body.appendChild(module);

  // Offline play: only where the browser allows a service worker (https or this machine).
  if ('serviceWorker' in navigator && window.isSecureContext && !params.has('script')) {
    navigator.serviceWorker.register('sw.js').catch(() => undefined);
  }
})();
