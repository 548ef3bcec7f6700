// The browser's side of the web backend: the canvas, pictures, text, sound, storage and the
// page's events. The C++ side calls these functions by name (see page_calls.h); everything
// here runs on the page's main thread.
mergeInto(LibraryManager.library, {
  $TRPage__deps: ['$FS'],
  $TRPage: {
    canvas: null,
    ctx: null,
    pictures: [],  // by id: {state, bitmap, width, height}; state 1 loading, 2 ready, 3 failed
    // Emscripten writes this object out as a literal, which keeps no Map: the maps are made
    // when first used.
    tinted: null,  // "id r g b" -> a canvas holding the picture multiplied by that colour
    audio: null,
    // The player's volumes, each a gain node that every track or every other sound goes
    // through, and the shares asked for (kept until the context exists).
    musicGain: null,
    soundGain: null,
    // The music's own step back under fanfares, and until when (the context's time).
    duckGain: null,
    duckUntil: 0,
    ducks: 0,  // fanfares that ducked it, and the last one's step, for the browser test
    lastDuck: null,
    limiter: null,
    volumes: {music: 1, sound: 1},
    sounds: [],  // by id: AudioBuffer
    music: [],   // by id: the source looping it now
    wantedLoops: {},  // by id: music asked for before the page had its sound
    fetched: null,  // a picture's name on the site -> its bytes fetched ahead (a promise)

    fetchedAhead: function() {
      if (!TRPage.fetched) TRPage.fetched = new Map();
      return TRPage.fetched;
    },

    siteName: function(path) {
      const names = window.threerooms && window.threerooms.pictures;
      return (names && Object.prototype.hasOwnProperty.call(names, path)) ? names[path] : '';
    },
    pausedAudio: false,
    // Counts the page's word on full screen: each change, and each request refused.
    fullscreenNews: 0,

    context2d: function() {
      if (!TRPage.ctx) {
        TRPage.canvas = document.getElementById('canvas');
        TRPage.ctx = TRPage.canvas.getContext('2d', {alpha: false});
      }
      return TRPage.ctx;
    },

    css: function(r, g, b, a) {
      const c = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
      return 'rgba(' + c(r) + ',' + c(g) + ',' + c(b) + ',' + Math.min(Math.max(a, 0), 1) + ')';
    },

    // The picture multiplied by a colour, as the desktop's colour modulation draws it.
    tint: function(id, source, r, g, b) {
      const key = id + ' ' + r + ' ' + g + ' ' + b;
      if (!TRPage.tinted) TRPage.tinted = new Map();
      let canvas = TRPage.tinted.get(key);
      if (canvas) return canvas;
      if (TRPage.tinted.size > 64) TRPage.tinted.clear();
      canvas = document.createElement('canvas');
      canvas.width = source.width;
      canvas.height = source.height;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(source, 0, 0);
      ctx.globalCompositeOperation = 'multiply';
      ctx.fillStyle = TRPage.css(r, g, b, 1);
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.globalCompositeOperation = 'destination-in';
      ctx.drawImage(source, 0, 0);
      TRPage.tinted.set(key, canvas);
      return canvas;
    },

    // The page's sound, made on the person's first touch or key and not before: browsers
    // keep a context made earlier silent, and say so on the console. Until then the clips
    // are kept and the music wanted is remembered, to start with the first touch.
    audioContext: function() {
      return TRPage.audio || null;
    },

    audioClass: function() {
      return window.AudioContext || window.webkitAudioContext || null;
    },

    armAudio: function() {
      if (TRPage.audioArmed || !TRPage.audioClass()) return;
      TRPage.audioArmed = true;
      const wake = () => {
        if (!TRPage.audio) {
          TRPage.audio = new (TRPage.audioClass())();
          TRPage.musicGain = TRPage.audio.createGain();
          TRPage.soundGain = TRPage.audio.createGain();
          TRPage.duckGain = TRPage.audio.createGain();
          const output = TRPage.mixOutput(TRPage.audio);
          TRPage.limiter = output.limiter;
          TRPage.musicGain.connect(TRPage.duckGain);
          TRPage.duckGain.connect(output.input);
          TRPage.soundGain.connect(output.input);
          TRPage.applyVolumes();
          if (TRPage.pausedAudio) TRPage.audio.suspend();
          for (const id of Object.keys(TRPage.wantedLoops)) TRPage.startLoop(id);
          TRPage.wantedLoops = {};
        }
        if (!TRPage.pausedAudio && TRPage.audio.state === 'suspended') TRPage.audio.resume();
      };
      for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) {
        window.addEventListener(type, wake, {capture: true});
      }
    },

    startLoop: function(id) {
      const buffer = TRPage.sounds[id];
      if (!buffer || TRPage.music[id]) return;
      const source = TRPage.audio.createBufferSource();
      source.buffer = buffer;
      source.loop = true;
      source.connect(TRPage.musicGain);
      source.start();
      TRPage.music[id] = source;
    },

    // Where every sound meets: a compressor set as a limiter (a hard knee at -2 dBFS, the
    // steepest ratio, the quickest attack), then a gain that takes back the make-up gain
    // browsers add to it (so what stays under the threshold plays at its own level, as on the
    // desktop), then a curve that rounds off whatever still gets through the compressor's
    // attack, so that no sample reaches full scale. Built the same in an offline context for
    // the browser test.
    mixOutput: function(ctx) {
      const threshold = -2;
      const ratio = 20;
      const limiter = ctx.createDynamicsCompressor();
      limiter.threshold.value = threshold;
      limiter.knee.value = 0;
      limiter.ratio.value = ratio;
      limiter.attack.value = 0;
      limiter.release.value = 0.1;
      // The make-up gain lifts a full-scale signal back to full scale, softened by a power
      // of 0.6: full scale comes out of the curve at threshold - threshold / ratio dB.
      const makeUpDb = 0.6 * -(threshold - threshold / ratio);
      const unMakeUp = ctx.createGain();
      unMakeUp.gain.value = Math.pow(10, -makeUpDb / 20);
      const rounding = ctx.createWaveShaper();
      const points = 4097;
      const curve = new Float32Array(points);
      const knee = 0.85;
      const room = 0.97 - knee;
      for (let i = 0; i < points; ++i) {
        const x = (i / (points - 1)) * 2 - 1;
        const size = Math.abs(x);
        const y = size <= knee ? size : knee + room * Math.tanh((size - knee) / room);
        curve[i] = Math.sign(x) * y;
      }
      rounding.curve = curve;
      limiter.connect(unMakeUp);
      unMakeUp.connect(rounding);
      rounding.connect(ctx.destination);
      return {input: limiter, limiter: limiter};
    },

    applyVolumes: function() {
      if (!TRPage.musicGain) return;
      TRPage.musicGain.gain.value = TRPage.volumes.music;
      TRPage.soundGain.gain.value = TRPage.volumes.sound;
    },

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

  // Fits the canvas's pixels to its size on the page at the screen's pixel density; writes
  // the size in pixels and in CSS pixels.
  tr_page_fit__deps: ['$TRPage'],
  tr_page_fit: function(out) {
    TRPage.context2d();
    const canvas = TRPage.canvas;
    const ratio = window.devicePixelRatio || 1;
    const cssW = Math.max(canvas.clientWidth, 1);
    const cssH = Math.max(canvas.clientHeight, 1);
    const w = Math.max(Math.round(cssW * ratio), 1);
    const h = Math.max(Math.round(cssH * ratio), 1);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    HEAPF32[(out >> 2) + 2] = cssW;
    HEAPF32[(out >> 2) + 3] = cssH;
  },

  tr_page_clear__deps: ['$TRPage'],
  tr_page_clear: function() {
    const ctx = TRPage.context2d();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, TRPage.canvas.width, TRPage.canvas.height);
    ctx.save();
    ctx.imageSmoothingEnabled = true;
    // Bilinear, as the desktop scales its pictures.
    ctx.imageSmoothingQuality = 'low';
  },

  tr_page_clip__deps: ['$TRPage'],
  tr_page_clip: function(x, y, w, h) {
    const ctx = TRPage.ctx;
    ctx.restore();
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  tr_page_end__deps: ['$TRPage'],
  tr_page_end: function() {
    TRPage.ctx.restore();
    if (!window.threerooms.firstFrame) {
      window.threerooms.firstFrame = performance.now();
      const loading = document.getElementById('loading');
      if (loading) loading.hidden = true;
    }
    window.threerooms.frames++;
  },

  tr_page_fill__deps: ['$TRPage'],
  tr_page_fill: function(x, y, w, h, r, g, b, a) {
    const ctx = TRPage.ctx;
    ctx.globalAlpha = 1;
    ctx.fillStyle = TRPage.css(r, g, b, a);
    ctx.fillRect(x, y, w, h);
  },

  // The site's pictures, by their names as built, each to its name on the site (the build
  // puts the content's hash into it; index.html lists them).
  tr_picture_known__deps: ['$TRPage'],
  tr_picture_known: function(path) {
    return TRPage.siteName(UTF8ToString(path)) ? 1 : 0;
  },

  // The page keeps the set it draws for offline play (index.html).
  tr_picture_set: function(set) {
    window.threerooms.pictureSet = set;
    if (window.threerooms.keepPictures) window.threerooms.keepPictures();
  },

  tr_picture_fetch__deps: ['$TRPage'],
  tr_picture_fetch: function(path) {
    const name = TRPage.siteName(UTF8ToString(path));
    const ahead = TRPage.fetchedAhead();
    if (!name || ahead.has(name)) return;
    // Only the latest few are held: the views a tap away from where the player has been.
    if (ahead.size >= 48) ahead.delete(ahead.keys().next().value);
    const bytes = fetch(name).then((r) => {
      if (!r.ok) throw new Error('the site answered ' + r.status);
      return r.blob();
    });
    ahead.set(name, bytes);
    // A failed read ahead is tried again when the picture is drawn.
    bytes.catch(() => ahead.delete(name));
  },

  // Starts fetching and decoding a picture; its state answers when it is done.
  tr_picture_load__deps: ['$TRPage'],
  tr_picture_load: function(id, path) {
    const file = UTF8ToString(path);
    const entry = {state: 1, bitmap: null, width: 0, height: 0, error: ''};
    TRPage.pictures[id] = entry;
    const name = TRPage.siteName(file);
    if (!name) {
      entry.state = 3;
      entry.error = 'it is not on the site';
      return;
    }
    let bytes = TRPage.fetchedAhead().get(name);
    TRPage.fetchedAhead().delete(name);  // held once decoded; fetched again if let go of
    if (!bytes) {
      bytes = fetch(name).then((r) => {
        if (!r.ok) throw new Error('the site answered ' + r.status);
        return r.blob();
      });
    }
    bytes
        .then((blob) => createImageBitmap(blob), (e) => {
          throw new Error('cannot fetch it (' + e.message + ')');
        })
        .then((bitmap) => {
          if (TRPage.pictures[id] !== entry) {  // let go of before it was ready
            bitmap.close();
            return;
          }
          entry.bitmap = bitmap;
          entry.width = bitmap.width;
          entry.height = bitmap.height;
          entry.state = 2;
        })
        .catch((e) => {
          entry.state = 3;
          entry.error = /^cannot fetch/.test(e.message) ? e.message
                                                        : 'the browser cannot decode it (' + e + ')';
        });
  },

  // Draws an emoji with the browser's colour emoji font, at once.
  tr_picture_emoji__deps: ['$TRPage'],
  tr_picture_emoji: function(id, glyphs) {
    const text = UTF8ToString(glyphs);
    const size = 109;  // the desktop's strike: the same proportions on both
    const font = size + 'px "Noto Color Emoji", "Apple Color Emoji", "Segoe UI Emoji", sans-serif';
    const probe = document.createElement('canvas').getContext('2d');
    probe.font = font;
    const m = probe.measureText(text);
    const ascent = m.fontBoundingBoxAscent || size * 0.95;
    const descent = m.fontBoundingBoxDescent || size * 0.25;
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(Math.ceil(m.width), 1);
    canvas.height = Math.max(Math.ceil(ascent + descent), 1);
    const ctx = canvas.getContext('2d');
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(text, 0, ascent);
    TRPage.pictures[id] = {state: 2, bitmap: canvas, width: canvas.width, height: canvas.height};
  },

  tr_picture_state__deps: ['$TRPage'],
  tr_picture_state: function(id) {
    const p = TRPage.pictures[id];
    return p ? p.state : 0;
  },

  tr_picture_bytes__deps: ['$TRPage'],
  tr_picture_bytes: function(id) {
    const p = TRPage.pictures[id];
    return p ? p.width * p.height * 4 : 0;
  },

  // Why a picture failed, as a string the caller frees.
  tr_picture_error__deps: ['$TRPage'],
  tr_picture_error: function(id) {
    const p = TRPage.pictures[id];
    const text = p && p.error ? p.error : 'unknown';
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  tr_picture_release__deps: ['$TRPage'],
  tr_picture_release: function(id) {
    const p = TRPage.pictures[id];
    if (p && p.bitmap && p.bitmap.close) p.bitmap.close();
    delete TRPage.pictures[id];
    for (const key of TRPage.tinted ? TRPage.tinted.keys() : []) {
      if (key.startsWith(id + ' ')) TRPage.tinted.delete(key);
    }
  },

  tr_picture_draw__deps: ['$TRPage'],
  tr_picture_draw: function(id, x, y, w, h, r, g, b, a) {
    const p = TRPage.pictures[id];
    if (!p || p.state !== 2) return;
    const ctx = TRPage.ctx;
    let source = p.bitmap;
    if (r < 1 || g < 1 || b < 1) {
      source = TRPage.tint(id, p.bitmap, Math.max(r, 0), Math.max(g, 0), Math.max(b, 0));
    }
    ctx.globalAlpha = Math.min(a, 1);
    ctx.drawImage(source, x, y, w, h);
    ctx.globalAlpha = 1;
  },

  // A text centred on (x, y) in pixels, one line per line break, in the browser's fonts. The
  // block of lines is centred as the desktop centres it: by the font's ascent and descent.
  tr_text_draw__deps: ['$TRPage'],
  tr_text_draw: function(text, pixels, x, y, r, g, b, a) {
    const ctx = TRPage.ctx;
    const lines = UTF8ToString(text).split('\n');
    ctx.font = pixels + 'px "DejaVu Sans", Verdana, "Segoe UI", Roboto, sans-serif';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = TRPage.css(r, g, b, a);
    ctx.globalAlpha = 1;
    const m = ctx.measureText(lines[0]);
    // DejaVu Sans's own proportions where the browser does not say.
    const ascent = m.fontBoundingBoxAscent || pixels * 0.928;
    const descent = m.fontBoundingBoxDescent || pixels * 0.236;
    const lineHeight = ascent + descent;
    const top = y - lines.length * lineHeight / 2;
    for (let i = 0; i < lines.length; ++i) {
      ctx.fillText(lines[i], x, top + i * lineHeight + ascent);
    }
  },

  // Sound. Clips arrive as 16-bit mono PCM and become the browser's own buffers.
  tr_audio_available__deps: ['$TRPage'],
  tr_audio_available: function() {
    TRPage.armAudio();
    return TRPage.audioClass() ? 1 : 0;
  },

  tr_audio_keep__deps: ['$TRPage'],
  tr_audio_keep: function(id, samples, count, rate) {
    if (!TRPage.audioClass() || count <= 0) return 0;
    const buffer = new AudioBuffer({numberOfChannels: 1, length: count, sampleRate: rate});
    const data = buffer.getChannelData(0);
    const pcm = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) data[i] = pcm[i] / 32768;
    TRPage.sounds[id] = buffer;
    return 1;
  },

  tr_audio_play__deps: ['$TRPage'],
  tr_audio_play: function(id) {
    const ctx = TRPage.audio;
    const buffer = TRPage.sounds[id];
    if (!ctx || !buffer) return;
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(TRPage.soundGain);
    source.start();
  },

  // The music steps down (-9 dB, as on the desktop) over an eighth of a second and back up
  // after the fanfare, or after the last of several.
  tr_audio_duck__deps: ['$TRPage'],
  tr_audio_duck: function(seconds) {
    const ctx = TRPage.audio;
    if (!ctx) return;
    const ducked = 0.35;
    const ramp = 0.125;
    const now = ctx.currentTime;
    const gain = TRPage.duckGain.gain;
    const until = Math.max(TRPage.duckUntil, now + seconds, now + ramp);
    gain.cancelScheduledValues(now);
    gain.setValueAtTime(gain.value, now);
    gain.linearRampToValueAtTime(ducked, now + ramp);
    gain.setValueAtTime(ducked, until);
    gain.linearRampToValueAtTime(1, until + ramp);
    TRPage.duckUntil = until;
    TRPage.ducks++;
    TRPage.lastDuck = {to: ducked, seconds: until - now};
  },

  tr_audio_loop__deps: ['$TRPage'],
  tr_audio_loop: function(id, on) {
    if (!TRPage.audio) {
      if (on) {
        TRPage.wantedLoops[id] = true;
      } else {
        delete TRPage.wantedLoops[id];
      }
      return;
    }
    const playing = TRPage.music[id];
    if (playing && !on) {
      playing.stop();
      playing.disconnect();
      delete TRPage.music[id];
    } else if (on) {
      TRPage.startLoop(id);
    }
  },

  tr_audio_volumes__deps: ['$TRPage'],
  tr_audio_volumes: function(music, sound) {
    TRPage.volumes = {music: music, sound: sound};
    TRPage.applyVolumes();
  },

  tr_audio_hold__deps: ['$TRPage'],
  tr_audio_hold: function(on) {
    TRPage.pausedAudio = !!on;
    const ctx = TRPage.audio;
    if (!ctx) return;
    if (on) {
      ctx.suspend();
    } else {
      ctx.resume();
    }
  },

  // Full screen through the Fullscreen API: -1 when the page cannot have it (a phone's
  // browser without it, a frame that may not), else 1 in full screen and 0 not. `news`
  // receives a count that moves whenever the page has said something since.
  tr_page_fullscreen_state__deps: ['$TRPage'],
  tr_page_fullscreen_state: function(news) {
    HEAP32[news >> 2] = TRPage.fullscreenNews;
    if (!document.fullscreenEnabled) return -1;
    return document.fullscreenElement ? 1 : 0;
  },

  // Asks for full screen or out of it. Browsers grant it only just after the person
  // touched the page or pressed a key, which the tap on the control was.
  tr_page_fullscreen_ask__deps: ['$TRPage'],
  tr_page_fullscreen_ask: function(on) {
    const refused = (e) => {
      console.log('threerooms: the browser kept the page as it was (' + e + ')');
      TRPage.fullscreenNews++;
    };
    try {
      if (on && !document.fullscreenElement) {
        document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(refused);
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(refused);
      }
    } catch (e) {
      refused(e);
    }
  },

  // The saved game: one entry of the page's localStorage, written whole, which is one
  // atomic step in every browser. Reading gives a string the caller frees, or 0 when there
  // is none; `status` says 0 absent, 1 read, 2 the storage cannot be used.
  tr_storage_read: function(key, status) {
    let text = null;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      HEAP32[status >> 2] = 2;
      return 0;
    }
    if (text === null) {
      HEAP32[status >> 2] = 0;
      return 0;
    }
    HEAP32[status >> 2] = 1;
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  // 0 when another tab holds the saved game (see index.html): this one must write nothing.
  tr_storage_owned: function() {
    return window.threerooms && window.threerooms.savesHere === false ? 0 : 1;
  },

  tr_storage_write: function(key, text) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  tr_browser_open: function(url) {
    const page = window.open(UTF8ToString(url), '_blank');
    if (!page) return 0;
    try {
      page.opener = null;  // the page opened cannot reach back into the game
    } catch (e) {
    }
    return 1;
  },

  // Hands the page's pointer, key and visibility events to the game (the functions named
  // are the C++ side's, see web_main.cpp).
  tr_page_listen__deps: ['$TRPage'],
  tr_page_listen: function(app) {
    TRPage.context2d();
    const canvas = TRPage.canvas;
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
                                 [app, TRPage.keyName(e.code), isDown ? 1 : 0]);
      if (taken) e.preventDefault();
    };
    document.addEventListener('fullscreenchange', () => TRPage.fullscreenNews++);
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));
    // For the browser test: the mix's limiter and ducking, and the peak of two full-scale
    // clips mixed through the same limiter offline (with the level of a quiet tone beside it,
    // which must pass as it is).
    window.threerooms.mixer = () => TRPage.limiter ? {
      ducks: TRPage.ducks,
      lastDuck: TRPage.lastDuck,
      threshold: TRPage.limiter.threshold.value,
      ratio: TRPage.limiter.ratio.value,
    } : null;
    window.threerooms.limiterTest = () => {
      const rate = 44100;
      const render = (amplitudes) => {
        const ctx = new OfflineAudioContext(1, rate, rate);
        const output = TRPage.mixOutput(ctx);
        for (const tone of amplitudes) {
          const buffer = ctx.createBuffer(1, rate, rate);
          const data = buffer.getChannelData(0);
          for (let i = 0; i < rate; ++i) {
            data[i] = tone.amplitude * Math.sin(2 * Math.PI * tone.hz * i / rate);
          }
          const source = ctx.createBufferSource();
          source.buffer = buffer;
          source.connect(output.input);
          source.start();
        }
        return ctx.startRendering().then((rendered) => {
          const out = rendered.getChannelData(0);
          let whole = 0;
          let settled = 0;
          for (let i = 0; i < rate; ++i) {
            whole = Math.max(whole, Math.abs(out[i]));
            if (i >= rate / 2) settled = Math.max(settled, Math.abs(out[i]));
          }
          return {whole: whole, settled: settled};
        });
      };
      return render([{hz: 110, amplitude: 1}, {hz: 1770, amplitude: 1}]).then((loud) =>
          render([{hz: 440, amplitude: 0.25}]).then((quiet) =>
              ({loudPeak: loud.whole, quietPeak: quiet.settled})));
    };
    // For the browser test: the gains the player's volumes set.
    window.threerooms.gains = () => TRPage.musicGain ? {music: TRPage.musicGain.gain.value,
                                                        sound: TRPage.soundGain.gain.value}
                                                     : null;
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
