// Pictures: the cooked PNGs packed with the game, decoded by the browser in the background,
// and emoji drawn with the browser's colour font; each drawn multiplied by its colour, as the
// desktop draws it. Main thread only.
mergeInto(LibraryManager.library, {
  $TRPictures__deps: ['$TRCanvas'],
  $TRPictures: {
    pictures: [],  // by id: {state, bitmap, width, height}; state 1 loading, 2 ready, 3 failed
    tinted: new Map(),  // "id r g b" -> a canvas holding the picture multiplied by that colour

    // The picture multiplied by a colour, as the desktop's colour modulation draws it.
    tint: function(id, source, r, g, b) {
      const key = id + ' ' + r + ' ' + g + ' ' + b;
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

  // Starts decoding a packed picture; its state answers when it is done.
  tr_picture_load__deps: ['$TRPictures', '$FS'],
  tr_picture_load: function(id, path) {
    const file = UTF8ToString(path);
    const entry = {state: 1, bitmap: null, width: 0, height: 0, error: ''};
    TRPictures.pictures[id] = entry;
    let bytes;
    try {
      bytes = FS.readFile(file);
    } catch (e) {
      entry.state = 3;
      entry.error = 'it is not in the package';
      return;
    }
    createImageBitmap(new Blob([bytes], {type: 'image/png'}))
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
          entry.error = 'the browser cannot decode it (' + e + ')';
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
    for (const key of TRPictures.tinted.keys()) {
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
