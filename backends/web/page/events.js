// The page's events handed to the game: pointers, keys, the page hidden and shown; and the
// word to the person when the game cannot start. Main thread only.
mergeInto(LibraryManager.library, {
  $TREvents: {
    // The key's name as the desktop's SDL names it (the names the layout's shortcuts list),
    // from its place on the keyboard, whatever the keyboard's language.
    keyName: function(code) {
      const names = {ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
                     Enter: 'Return', NumpadEnter: 'Keypad Enter'};
      if (names[code]) return names[code];
      const m = /^(?:Key|Digit)(.)$/.exec(code);
      return m ? m[1] : code;
    },
  },

  // Hands the page's pointer, key and visibility events to the game (the functions named
  // are the C++ side's, see app/web_main.cpp).
  tr_page_listen__deps: ['$TREvents', '$TRCanvas', '$TRSound', '$TRFullscreen'],
  tr_page_listen: function(app) {
    TRCanvas.context2d();
    const canvas = TRCanvas.canvas;
    const down = new Set();  // the pointers pressed on the canvas, whose moves count
    const pointer = (kind) => (e) => {
      if (kind === 0 && e.target !== canvas) return;
      if (kind === 0 && e.button !== 0 && e.pointerType === 'mouse') return;
      if (kind === 0) {
        down.add(e.pointerId);
      } else if (!down.has(e.pointerId)) {
        return;
      } else if (kind !== 3) {
        down.delete(e.pointerId);
      }
      const box = canvas.getBoundingClientRect();
      Module['_tr_page_pointer'](app, e.pointerId, kind, e.clientX - box.left, e.clientY - box.top);
      if (e.target === canvas) e.preventDefault();
    };
    canvas.addEventListener('pointerdown', pointer(0));
    // Releases anywhere count: one off the canvas simply taps nothing.
    window.addEventListener('pointerup', pointer(1));
    window.addEventListener('pointercancel', pointer(2));
    window.addEventListener('pointermove', pointer(3));
    // Keys work the controls on screen as on the desktop; the browser keeps its own
    // shortcuts (with Ctrl, Alt or Cmd) and every key the game does not take.
    const key = (isDown) => (e) => {
      if (e.ctrlKey || e.altKey || e.metaKey || (isDown && e.repeat)) return;
      const taken = Module.ccall('tr_page_key', 'number', ['number', 'string', 'number'],
                                 [app, TREvents.keyName(e.code), isDown ? 1 : 0]);
      if (taken) e.preventDefault();
    };
    document.addEventListener('fullscreenchange', () => TRFullscreen.news++);
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));
    TRSound.expose();
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('visibilitychange', () => {
      Module['_tr_page_visibility'](app, document.hidden ? 1 : 0);
    });
    // A phone may drop a hidden page without another word: the game is saved on the way out.
    window.addEventListener('pagehide', () => Module['_tr_page_visibility'](app, 1));
    window.addEventListener('pageshow', () => {
      if (!document.hidden) Module['_tr_page_visibility'](app, 0);
    });
  },

  // The game cannot start: the loading indicator gives way to the reason.
  tr_page_fail: function(text) {
    const reason = UTF8ToString(text);
    console.error('threerooms: ' + reason);
    const status = document.getElementById('loading-text');
    if (status) status.textContent = 'The game cannot start: ' + reason;
    const spinner = document.getElementById('spinner');
    if (spinner) spinner.hidden = true;
    window.threerooms.failed = reason;
  },
});
