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
    // The game sets the drawing buffer from this size and the screen's density.
  }
  let refitting = false;
  function refitSoon() {
    if (refitting) return;
    refitting = true;
    requestAnimationFrame(() => {
      refitting = false;
      fitCanvas();
    });
  }
  window.addEventListener('resize', fitCanvas);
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
  // What the game has not written yet is written first: a hidden tab runs no frames and may be
  // closed without another one.
  function saveStores() {
    if (varnok.started && Module._varnok_page_hidden) Module._varnok_page_hidden();
  }
  window.addEventListener('pagehide', saveStores);
  function audioContext() { return window.Module && Module.SDL2 ? Module.SDL2.audioContext : null; }
  document.addEventListener('visibilitychange', () => {
    if (!varnok.started) return;
    const context = audioContext();
    if (document.hidden) {
      saveStores();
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
  // The game says when a field takes or loses the keyboard (Module.varnokTextFocus); what the
  // player types into the hidden field goes to the game as typed text and backspaces
  // (varnok_text_typed, varnok_text_key: 8 Backspace, 13 done). A touch on a field focuses the
  // hidden field within the touch itself, which is what iOS needs to show its keyboard.
  let typed = '';
  let fieldFocused = false;
  function call(name, types, args) {
    if (!varnok.started || !Module['_' + name]) return 0;
    return Module.ccall(name, 'number', types, args);
  }
  function canvasPoint(touch) {
    const box = canvas.getBoundingClientRect();
    return [(touch.clientX - box.left) / box.width * REFERENCE_WIDTH,
            REFERENCE_HEIGHT - (touch.clientY - box.top) / box.height * REFERENCE_HEIGHT];
  }
  canvas.addEventListener('touchend', (event) => {
    const touch = event.changedTouches[0];
    if (touch && call('varnok_text_field_at', ['number', 'number'], canvasPoint(touch))) {
      if (!fieldFocused) keyboard.value = '';
      keyboard.focus({preventScroll: true});
    }
  });
  function textFocus(focused, text, limit) {
    // What was typed between the touch and the game's next frame, which gives the field the
    // focus, goes to the field now rather than being lost.
    const early = focused && !fieldFocused && document.activeElement === keyboard ? keyboard.value : '';
    fieldFocused = focused;
    typed = keyboard.value = focused ? text || '' : '';
    if (early) {
      keyboard.value = typed + early;
      call('varnok_text_typed', ['string'], [early]);
      typed = keyboard.value;
    }
    keyboard.maxLength = focused && limit > 0 ? limit * 2 : 524288;  // UTF-16 units; the game cuts to characters
    if (focused && document.activeElement !== keyboard) keyboard.focus({preventScroll: true});
    if (!focused && document.activeElement === keyboard) keyboard.blur();
  }
  keyboard.addEventListener('input', () => {
    if (!fieldFocused) return;  // before the game's focus: textFocus hands it over
    const now = keyboard.value;
    let common = 0;
    while (common < typed.length && common < now.length && typed[common] === now[common]) common++;
    // One backspace a character, not a UTF-16 unit: an emoji goes with one.
    for (let i = [...typed.slice(common)].length; i > 0; i--) call('varnok_text_key', ['number'], [8]);
    if (now.length > common) call('varnok_text_typed', ['string'], [now.slice(common)]);
    typed = now;
  });
  // The keys stay with the field: the page's other listeners would take them as game keys.
  for (const type of ['keydown', 'keyup', 'keypress']) {
    keyboard.addEventListener(type, (event) => {
      event.stopPropagation();
      if (type === 'keydown' && (event.key === 'Enter' || event.key === 'Escape')) {
        event.preventDefault();
        keyboard.blur();
      }
    });
  }
  // The keyboard closed (Enter, the phone's own button, a touch elsewhere): the field lets go.
  keyboard.addEventListener('blur', () => {
    if (fieldFocused) call('varnok_text_key', ['number'], [13]);
  });

  // --- The runner's script lines (?script=URL): the same scripts as the headless runner. -------
  // Lines go to the game one at a time between frames; `wait`, `settle` and `drag` are waited
  // out here over real frames, so that requests and drawing go on meanwhile.
  function nextFrame() { return new Promise((resolve) => requestAnimationFrame(() => resolve())); }
  async function waitSeconds(seconds) {
    const until = performance.now() + seconds * 1000;
    do await nextFrame(); while (performance.now() < until);
  }
  async function settle(longest) {
    const until = performance.now() + longest * 1000;
    call('varnok_ui_changed', [], []);
    let sameSince = performance.now();
    while (performance.now() < until && performance.now() - sameSince < 250) {
      await nextFrame();
      if (call('varnok_ui_changed', [], [])) sameSince = performance.now();
    }
  }
  async function drag(words) {
    const [x0, y0, x1, y1] = words.slice(1, 5).map(Number);
    const steps = Math.max(1, Math.round((words.length > 5 ? Number(words[5]) : 0.1) * 60));
    const line = (l) => call('varnok_script_line', ['string'], [l]);
    if (line(`down ${x0} ${y0}`)) return 2;
    await nextFrame();
    for (let i = 1; i < steps; i++) {
      const t = i / steps;
      line(`move ${x0 + (x1 - x0) * t} ${y0 + (y1 - y0) * t}`);
      await nextFrame();
    }
    line(`up ${x1} ${y1}`);
    await nextFrame();
    return 0;
  }
  function badLine(text) {
    varnok.errors.push('error: ' + text);
    console.warn('error: ' + text);
    return 2;
  }
  async function runLine(raw) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) return 0;
    const words = line.split(/\s+/);
    const number = (w) => (w !== undefined && w !== '' && Number.isFinite(Number(w)) ? Number(w) : NaN);
    switch (words[0]) {
      case 'wait':
        if (words.length !== 2 || !(number(words[1]) >= 0)) return badLine('wait takes a time of 0 or more seconds');
        await waitSeconds(number(words[1]));
        return 0;
      case 'settle':
        if (words.length > 2 || (words.length === 2 && !(number(words[1]) >= 0))) return badLine('settle takes a number of seconds from 0');
        await settle(words.length === 2 ? number(words[1]) : 3);
        return 0;
      case 'drag':
        if (words.length < 5 || words.length > 6 || words.slice(1).some((w) => Number.isNaN(number(w)))) return badLine('drag takes 4 to 5 number(s)');
        return drag(words);
      case 'quit':
        return 1;
      default: {
        const status = call('varnok_script_line', ['string'], [line]);
        await nextFrame();  // what the line set off is seen by the next line, as in the runner
        return status;
      }
    }
  }
  async function runScript(text) {
    for (const line of text.split('\n')) {
      const status = await runLine(line);
      if (status === 2) return 2;
      if (status === 1) break;
    }
    return 0;
  }

  // A test's own lines: `await varnok.run('dump')` runs one and resolves with what it printed.
  varnok.run = async (line) => {
    if (!varnok.started) throw new Error('the game has not started yet (wait for window.varnok.started)');
    const before = varnok.output.length;
    const status = await runLine(line);
    if (status === 2) throw new Error(varnok.errors[varnok.errors.length - 1] || 'error: ' + line);
    return varnok.output.slice(before);
  };

  // --- The module. ----------------------------------------------------------------------------
  const scriptUrl = params.get('script');
  const scriptText = scriptUrl
      ? fetch(scriptUrl).then((r) => {
          if (!r.ok) throw new Error('the script ' + scriptUrl + ' answered ' + r.status);
          return r.text();
        })
      : null;

  let frameStarted = 0;
  window.Module = {
    canvas,
    arguments: params.getAll('arg'),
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
    varnokTextFocus: textFocus,
    varnokStarted() {
      varnok.started = true;
      if (!scriptText) return;
      scriptText.then(runScript, (e) => badLine(String(e.message || e)))
          .then((status) => { varnok.exitStatus = status; });
    },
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
    onExit(status) { if (varnok.exitStatus === null) varnok.exitStatus = status; },
    onAbort(what) {
      if (varnok.exitStatus === null) varnok.exitStatus = -1;
      showFailure('The game stopped: ' + what + '. Reload to start again.');
    },
    varnokStorageLost() { console.warn('varnok: progress is kept only until the tab closes'); },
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
