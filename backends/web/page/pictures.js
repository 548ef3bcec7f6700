// Pictures: the cooked WebPs of the site, fetched when first drawn (or read ahead) and decoded
// by the browser in the background, and emoji drawn with the browser's colour font; each drawn
// multiplied by its colour, as the desktop draws it. Main thread only.
mergeInto(LibraryManager.library, {
  $TRPictures__deps: ['$TRCanvas'],
  $TRPictures: {
    pictures: [],  // by id: {state, bitmap, width, height}; state 1 loading, 2 ready, 3 failed
    // Emscripten writes this object out as a literal, which keeps no Map: the maps are made
    // when first used.
    tinted: null,   // "id r g b" -> a canvas holding the picture multiplied by that colour
    fetched: null,  // a picture's name on the site -> its bytes fetched ahead (a promise)

    fetchedAhead: function() {
      if (!TRPictures.fetched) TRPictures.fetched = new Map();
      return TRPictures.fetched;
    },

    // The site's pictures, by their names as built, each to its name on the site (the build
    // puts the content's hash into it; index.html lists them).
    siteName: function(path) {
      const names = window.threerooms && window.threerooms.pictures;
      return (names && Object.prototype.hasOwnProperty.call(names, path)) ? names[path] : '';
    },

    fetchBytes: function(name) {
      return fetch(name).then((r) => {
        if (!r.ok) throw new Error('the site answered ' + r.status);
        return r.blob();
      });
    },

    // The picture multiplied by a colour, as the desktop's colour modulation draws it.
    tint: function(id, source, r, g, b) {
      const key = id + ' ' + r + ' ' + g + ' ' + b;
      if (!TRPictures.tinted) TRPictures.tinted = new Map();
      let canvas = TRPictures.tinted.get(key);
      if (canvas) return canvas;
      if (TRPictures.tinted.size > 64) TRPictures.tinted.clear();
      canvas = document.createElement('canvas');
      canvas.width = source.width;
      canvas.height = source.height;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(source, 0, 0);
      ctx.globalCompositeOperation = 'multiply';
      ctx.fillStyle = TRCanvas.css(r, g, b, 1);
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.globalCompositeOperation = 'destination-in';
      ctx.drawImage(source, 0, 0);
      TRPictures.tinted.set(key, canvas);
      return canvas;
    },
  },

  tr_picture_known__deps: ['$TRPictures'],
  tr_picture_known: function(path) {
    return TRPictures.siteName(UTF8ToString(path)) ? 1 : 0;
  },

  tr_picture_fetch__deps: ['$TRPictures'],
  tr_picture_fetch: function(path) {
    const name = TRPictures.siteName(UTF8ToString(path));
    const ahead = TRPictures.fetchedAhead();
    if (!name || ahead.has(name)) return;
    // Only the latest few are held: the views a tap away from where the player has been.
    if (ahead.size >= 48) ahead.delete(ahead.keys().next().value);
    const bytes = TRPictures.fetchBytes(name);
    ahead.set(name, bytes);
    // A failed read ahead is tried again when the picture is drawn.
    bytes.catch(() => ahead.delete(name));
  },

  // The page keeps the set it draws for offline play (index.html).
  tr_picture_set: function(set) {
    window.threerooms.pictureSet = set;
    if (window.threerooms.keepPictures) window.threerooms.keepPictures();
  },

  // Starts fetching and decoding a picture; its state answers when it is done.
  tr_picture_load__deps: ['$TRPictures'],
  tr_picture_load: function(id, path) {
    const file = UTF8ToString(path);
    const entry = {state: 1, bitmap: null, width: 0, height: 0, error: ''};
    TRPictures.pictures[id] = entry;
    const name = TRPictures.siteName(file);
    if (!name) {
      entry.state = 3;
      entry.error = 'it is not on the site';
      return;
    }
    const ahead = TRPictures.fetchedAhead();
    const bytes = ahead.get(name) || TRPictures.fetchBytes(name);
    ahead.delete(name);  // held once decoded; fetched again if let go of
    bytes
        .then((blob) => createImageBitmap(blob), (e) => {
          throw new Error('cannot fetch it (' + e.message + ')');
        })
        .then((bitmap) => {
          if (TRPictures.pictures[id] !== entry) {  // let go of before it was ready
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
  tr_picture_emoji__deps: ['$TRPictures'],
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
    TRPictures.pictures[id] = {state: 2, bitmap: canvas, width: canvas.width, height: canvas.height};
  },

  tr_picture_state__deps: ['$TRPictures'],
  tr_picture_state: function(id) {
    const p = TRPictures.pictures[id];
    return p ? p.state : 0;
  },

  tr_picture_bytes__deps: ['$TRPictures'],
  tr_picture_bytes: function(id) {
    const p = TRPictures.pictures[id];
    return p ? p.width * p.height * 4 : 0;
  },

  // Why a picture failed, as a string the caller frees.
  tr_picture_error__deps: ['$TRPictures'],
  tr_picture_error: function(id) {
    const p = TRPictures.pictures[id];
    const text = p && p.error ? p.error : 'unknown';
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  tr_picture_release__deps: ['$TRPictures'],
  tr_picture_release: function(id) {
    const p = TRPictures.pictures[id];
    if (p && p.bitmap && p.bitmap.close) p.bitmap.close();
    delete TRPictures.pictures[id];
    for (const key of TRPictures.tinted ? TRPictures.tinted.keys() : []) {
      if (key.startsWith(id + ' ')) TRPictures.tinted.delete(key);
    }
  },

  tr_picture_draw__deps: ['$TRPictures', '$TRCanvas'],
  tr_picture_draw: function(id, x, y, w, h, r, g, b, a) {
    const p = TRPictures.pictures[id];
    if (!p || p.state !== 2) return;
    const ctx = TRCanvas.ctx;
    let source = p.bitmap;
    if (r < 1 || g < 1 || b < 1) {
      source = TRPictures.tint(id, p.bitmap, Math.max(r, 0), Math.max(g, 0), Math.max(b, 0));
    }
    ctx.globalAlpha = Math.min(a, 1);
    ctx.drawImage(source, x, y, w, h);
    ctx.globalAlpha = 1;
  },
});
