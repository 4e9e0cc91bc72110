// The page shell around the game (glamberly.js, the Emscripten build of the game).
//
// - Lays the canvas out at the game's 3:4 shape, as large as the window allows, centred; SDL
//   reads that size on each window resize and draws at the device's pixel ratio.
// - Fills the bands beside the canvas with the running screen's backdrop, continued.
// - Shows a progress bar while the game and its assets download.
// - Stands in for the phone's host activity: toasts, the parental gate and the exit dialog,
//   called from the game through Module.glamberlyPage (web_shell.cpp), answered through the
//   game's exported functions.
// - Tells the game when the page is hidden or shown (background and foreground), and turns the
//   browser's back gesture into the Back key.
// - Records when the first frame was drawn (window.glamberlyTimes, milliseconds since the
//   navigation started), and names the app's manifest and the tab's icon only then.
// - Resumes the game's audio at every gesture the browser lets start sound, until it runs.
// - Finds the site's files under their published names (the build's list in #site-files), and
//   keeps the site for offline play through the service worker (sw.js).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const toasts = document.getElementById('toasts');
  const dialog = document.getElementById('dialog');
  const dialogText = document.getElementById('dialog-text');
  const dialogButtons = dialog.querySelector('.buttons');
  const thanks = document.getElementById('thanks');

  const TOAST_SHOW_MS = 2000; // as long as the desktop's toasts, then the same fade
  const TOAST_FADE_MS = 500;
  const MAX_TOASTS = 3;

  // The build's published name of each file ("glamberly.wasm" -> "glamberly.1f2e3d4c5b6a.wasm").
  const siteFiles = JSON.parse(document.getElementById('site-files').textContent);
  const published = (name) => siteFiles[name] || name;

  window.glamberlyTimes = { firstFrame: null, firstFrameNumber: null };
  let running = false; // the game's runtime is up
  let ended = false;

  // ---- layout ----------------------------------------------------------------------------
  // Whole CSS pixels, width exactly three quarters of the height, so that nothing stretches.
  function layout() {
    const w = Math.max(1, Math.floor(Math.min(window.innerWidth, (window.innerHeight * 3) / 4)));
    const h = Math.floor((w * 4) / 3);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    toasts.style.bottom = Math.round((window.innerHeight - h) / 2 + h * 0.05) + 'px';
    showBleed();
  }
  // Registered before SDL's own resize listener, which then reads the new size.
  window.addEventListener('resize', layout);

  // ---- the backdrop beside the play area -------------------------------------------------
  // The two bands above and below the canvas (in a window taller than 3:4) or left and right of
  // it (in a wider one) show the running screen's backdrop continued, each band's edge on the
  // canvas's edge: bleeds.json and the bands' pictures, written by the build. They are fetched
  // once the first frame is drawn, so that they never delay it. Until a screen's bands have
  // arrived, and on a screen without a backdrop, the bands show the page's own colour, never
  // the last screen's backdrop nor a broken picture. They take no touch. Each band reaches from
  // the canvas's edge to the window's: where the window is wider or taller than the bleed's
  // shape, its outer edge's colours (in bleeds.json) go on beyond the picture.
  const bands = document.querySelectorAll('.band');
  const SIDES = { portrait: ['top', 'bottom'], landscape: ['left', 'right'] };
  // the edge's colours run across a band above or below the canvas, down one beside it
  const ALONG = { portrait: 'to right', landscape: 'to bottom' };
  let bleeds = null; // bleeds.json, once it has arrived
  const pictures = new Map(); // published name -> { picture, done: its decoding }
  const decoded = new Set(); // published names ready to show at once
  let wanted = null; // the pictures the bands are to show and the canvas's box, as one string

  const shape = () => (window.innerHeight * 3 > window.innerWidth * 4 ? 'portrait' : 'landscape');

  // Fetched and decoded once a page; a failure (offline before the worker kept it) is tried again
  // at the next change of screen.
  function decode(name) {
    if (!pictures.has(name)) {
      const picture = new Image();
      picture.src = name;
      const done = picture.decode().then(
        () => decoded.add(name),
        () => pictures.delete(name),
      );
      pictures.set(name, { picture, done });
    }
    return pictures.get(name).done;
  }

  // names: the two bands' pictures, or none for the page's own colour; edges: their outer
  // edges' colours, spread along the canvas's side (r its box), the first and last held beyond.
  function paint(names, edges, now, r) {
    const [from, length] = now === 'portrait' ? [r.left, r.width] : [r.top, r.height];
    bands.forEach((band, i) => {
      if (!names.length) {
        band.style.backgroundImage = '';
        return;
      }
      const n = edges[i].length;
      const at = (k) => (from + ((k + 0.5) * length) / n).toFixed(2);
      const stops = edges[i].map((c, k) => `${c} ${at(k)}px`);
      band.style.backgroundImage =
        `url("${names[i]}"), linear-gradient(${ALONG[now]}, ${stops.join(', ')})`;
    });
  }

  // The 2x bands where the screen shows more than 1.25 device pixels a design point, as the
  // game's own pictures, and the build drew them for this shape.
  function crisp(r, now) {
    const perPoint = (r.width / bleeds.play[0]) * devicePixelRatio;
    return perPoint > 1.25 && bleeds.zooms[now].includes(2);
  }

  // Each band from the canvas's side to the window's edge and across the whole window, its
  // picture against the canvas, the rest the edge's colours.
  function placeBands(r, [bx, by]) {
    const s = r.width / bleeds.play[0];
    const [w, h] = [window.innerWidth, window.innerHeight];
    const boxes = by
      ? [[0, 0, w, r.top, `${r.left}px 100%`], [0, r.bottom, w, h - r.bottom, `${r.left}px 0%`]]
      : [[0, 0, r.left, h, `100% ${r.top}px`], [r.right, 0, w - r.right, h, `0% ${r.top}px`]];
    const picture = by ? [r.width, by * s] : [bx * s, r.height];
    boxes.forEach(([x, y, bw, bh, at], i) => {
      const style = bands[i].style;
      [style.left, style.top, style.width, style.height] = [x, y, bw, bh].map((v) => v + 'px');
      style.backgroundPosition = `${at}, 0 0`;
      style.backgroundSize = `${picture[0]}px ${picture[1]}px, 100% 100%`;
    });
  }

  function showBleed() {
    if (!bleeds) return;
    const now = shape();
    const r = canvas.getBoundingClientRect();
    placeBands(r, bleeds.bands[now]);
    const backdrop = bleeds.scenes[window.glamberlyScene];
    const suffix = crisp(r, now) ? '-2x' : '';
    const names = backdrop
      ? SIDES[now].map((side) => published(`bleed-${now}-${side}-${backdrop}${suffix}.webp`))
      : [];
    const edges = backdrop ? SIDES[now].map((side) => bleeds.edges[now][side][backdrop]) : [];
    const key = [...names, r.left, r.top, r.width].join(' ');
    if (key === wanted) return;
    wanted = key;
    const ready = names.every((n) => decoded.has(n));
    paint(ready ? names : [], edges, now, r);
    if (ready) return;
    Promise.all(names.map(decode)).then(() => {
      if (wanted === key && names.every((n) => decoded.has(n))) paint(names, edges, now, r);
      else if (wanted === key) wanted = null; // one failed: the next change tries again
    });
  }

  function fetchBleeds() {
    fetch(published('bleeds.json'))
      .then((r) => (r.ok ? r.json() : Promise.reject(new Error('HTTP ' + r.status))))
      .then((table) => {
        bleeds = table;
        showBleed();
      })
      .catch((e) => console.warn('no backdrops beside the play area: ' + e));
  }
  layout();

  // ---- toasts ----------------------------------------------------------------------------
  function toast(text) {
    const t = document.createElement('div');
    t.className = 'toast';
    t.textContent = text;
    toasts.appendChild(t);
    while (toasts.children.length > MAX_TOASTS) toasts.firstChild.remove();
    setTimeout(() => t.classList.add('fading'), TOAST_SHOW_MS);
    setTimeout(() => t.remove(), TOAST_SHOW_MS + TOAST_FADE_MS);
  }

  // ---- dialogs ---------------------------------------------------------------------------
  // One dialog at a time; a new one replaces the open one, which counts as dismissed.
  let dismiss = null;
  function openDialog(text, buttons, onDismiss) {
    if (dismiss) closeDialog(dismiss);
    dialogText.textContent = text;
    dialogButtons.replaceChildren();
    for (const b of buttons) {
      const el = document.createElement('button');
      el.textContent = b.label;
      if (b.quiet) el.className = 'quiet';
      el.addEventListener('click', () => closeDialog(b.action));
      dialogButtons.appendChild(el);
    }
    dismiss = onDismiss;
    dialog.hidden = false;
  }
  function closeDialog(action) {
    dialog.hidden = true;
    dismiss = null;
    action();
  }
  function callGame(name, ...args) {
    if (running && !ended) Module['_' + name](...args);
  }

  function exitDialog() {
    const no = () => callGame('glamberly_exit_answer', 0);
    openDialog(
      'Exit Glamberly?',
      [
        { label: 'No', quiet: true, action: no },
        { label: 'Yes', action: () => callGame('glamberly_exit_answer', 1) },
      ],
      no,
    );
  }

  function gate(question, choices) {
    const cancel = () => callGame('glamberly_gate_answer', -1);
    openDialog(
      question,
      choices
        .map((n) => ({ label: String(n), action: () => callGame('glamberly_gate_answer', n) }))
        .concat([{ label: 'Cancel', quiet: true, action: cancel }]),
      cancel,
    );
  }

  // Escape closes a dialog as its quiet answer, and does not reach the game meanwhile.
  function keyWhileDialog(e) {
    if (dialog.hidden) return;
    e.stopImmediatePropagation();
    if (e.type === 'keyup' && e.key === 'Escape' && dismiss) closeDialog(dismiss);
  }
  window.addEventListener('keydown', keyWhileDialog, true);
  window.addEventListener('keyup', keyWhileDialog, true);

  function showThanks() {
    ended = true;
    dialog.hidden = true;
    document.getElementById('stage').remove();
    toasts.replaceChildren();
    loading.classList.add('done');
    thanks.hidden = false;
  }

  function failed(why) {
    loading.classList.remove('done');
    loading.querySelector('p').textContent = 'Glamberly could not start: ' + why;
  }

  // ---- background, foreground, back ------------------------------------------------------
  document.addEventListener('visibilitychange', () => {
    callGame('glamberly_visibility', document.hidden ? 0 : 1);
  });

  // One history entry of our own: the back gesture lands on it and stays in the page.
  history.pushState({ glamberly: true }, '');
  window.addEventListener('popstate', () => {
    if (ended) return;
    history.pushState({ glamberly: true }, '');
    if (dismiss) closeDialog(dismiss);
    else callGame('glamberly_back');
  });

  // ---- sound -----------------------------------------------------------------------------
  // A browser lets a page start its audio only inside the handler of a gesture it counts:
  // touchend, pointerup or click, not touchstart. Each of them resumes the game's audio context
  // while it is not running, so the sound starts at the first tap on a phone as with a mouse, and
  // comes back when the system has suspended it (a call, another app's sound).
  function resumeAudio() {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running') context.resume().catch(() => {});
  }
  for (const type of ['touchend', 'pointerup', 'click']) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }

  // ---- the module ------------------------------------------------------------------------
  function progress(done, total) {
    const percent = total > 0 ? Math.min(100, Math.round((100 * done) / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  window.Module = {
    canvas: canvas,
    glamberlyPage: {
      toast: toast,
      exitDialog: exitDialog,
      gate: gate,
      ended: showThanks,
      failed: failed,
      firstFrame: (frame) => {
        const at = performance.now();
        window.glamberlyTimes.firstFrame = at;
        window.glamberlyTimes.firstFrameNumber = frame;
        console.info(`first frame ${frame} drawn at ${Math.round(at)} ms`);
        loading.classList.add('done');
        fetchBleeds();
        nameApp();
        keepOffline();
      },
    },
    locateFile: (path, prefix) => prefix + published(path),
    // Emscripten reports the download as "Downloading data... (DONE/TOTAL)".
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress(Number(m[1]), Number(m[2]));
    },
    onRuntimeInitialized: () => {
      running = true;
      progress(1, 1);
    },
    // The trace, one event a line, on the console. The scene on show is kept in
    // window.glamberlyScene too, for browsers whose automation cannot read the console.
    print: (line) => {
      console.log(line);
      const scene = /^\d+ scene (\S+)$/.exec(line);
      if (scene) {
        window.glamberlyScene = scene[1];
        showBleed();
      }
    },
    printErr: (text) => console.warn(text),
  };

  // ---- the app's manifest and the tab's icon ---------------------------------------------
  // Named only once the first frame is drawn: a browser fetches them, and the manifest's icons,
  // as soon as they are named, and on a slow network their bytes would be taken from the
  // game's launch.
  function nameApp() {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    document.getElementById('tab-icon').href = published('icon-192.png');
  }

  // ---- the offline copy ------------------------------------------------------------------
  // The service worker (sw.js) is registered once the first frame is drawn: the files it keeps
  // are in the browser's cache by then, so a first visit downloads nothing twice. A new build it
  // finds is cached in the background and opens at the next launch. On a screen that shows the
  // dense pictures, the worker is asked to keep them too once every package has come (their
  // bands with them), so that a visit with the network off is as sharp.
  function keepOffline() {
    if (!navigator.serviceWorker) return; // a private window, an old browser: online only
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline copy: ' + e));
  }
  function keepDense() {
    if (!navigator.serviceWorker || !window.glamberlyRest || !glamberlyRest.dense) return;
    const keep = Object.values(siteFiles).filter((n) => /-2x\./.test(n));
    navigator.serviceWorker.ready.then((r) => r.active && r.active.postMessage({ keep }));
  }
  Module.onPackagesArrived = keepDense;
})();
