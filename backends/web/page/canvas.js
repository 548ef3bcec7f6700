// The page's canvas: fitted to its place at the screen's pixel density, cleared, clipped and
// filled for each frame. The C++ side calls these functions by name (see page_calls.h);
// everything here runs on the page's main thread.
mergeInto(LibraryManager.library, {
  $TRCanvas: {
    canvas: null,
    ctx: null,
    page: null,  // the page canvas's context, while ctx draws into the layer
    layer: null,
    layerCtx: null,

    context2d: function() {
      if (!TRCanvas.ctx) {
        TRCanvas.canvas = document.getElementById('canvas');
        TRCanvas.ctx = TRCanvas.canvas.getContext('2d', {alpha: false});
      }
      return TRCanvas.ctx;
    },

    css: function(r, g, b, a) {
      const c = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
      return 'rgba(' + c(r) + ',' + c(g) + ',' + c(b) + ',' + Math.min(Math.max(a, 0), 1) + ')';
    },
  },

  // Fits the canvas's pixels to its size on the page at the screen's pixel density; writes
  // the size in pixels and in CSS pixels.
  tr_page_fit__deps: ['$TRCanvas'],
  tr_page_fit: function(out) {
    TRCanvas.context2d();
    const canvas = TRCanvas.canvas;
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

  tr_page_clear__deps: ['$TRCanvas'],
  tr_page_clear: function() {
    const ctx = TRCanvas.context2d();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, TRCanvas.canvas.width, TRCanvas.canvas.height);
    ctx.save();
    ctx.imageSmoothingEnabled = true;
    // Bilinear, as the desktop scales its pictures.
    ctx.imageSmoothingQuality = 'low';
  },

  tr_page_clip__deps: ['$TRCanvas'],
  tr_page_clip: function(x, y, w, h) {
    const ctx = TRCanvas.ctx;
    ctx.restore();
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  tr_page_end__deps: ['$TRCanvas'],
  tr_page_end: function() {
    TRCanvas.ctx.restore();
    if (!window.threerooms.firstFrame) {
      window.threerooms.firstFrame = performance.now();
      const loading = document.getElementById('loading');
      if (loading) loading.hidden = true;
    }
    window.threerooms.frames++;
  },

  // The still layer: what stayed as it was, composed once and copied onto the page's canvas
  // each frame drawn.
  tr_page_layer_begin__deps: ['$TRCanvas'],
  tr_page_layer_begin: function(fresh) {
    const page = TRCanvas.canvas;
    const asked = fresh;
    if (!TRCanvas.layer) {
      // A canvas of the page's own, not shown: its texts find the page's fonts.
      TRCanvas.layer = document.createElement('canvas');
      TRCanvas.layerCtx = TRCanvas.layer.getContext('2d', {alpha: false});
      if (!TRCanvas.layerCtx) {
        TRCanvas.layer = null;
        return 0;
      }
      fresh = 1;
    }
    const layer = TRCanvas.layer;
    if (layer.width !== page.width || layer.height !== page.height) {
      layer.width = page.width;
      layer.height = page.height;
      fresh = 1;
    }
    const anew = fresh && !asked;
    TRCanvas.page = TRCanvas.ctx;
    TRCanvas.page.restore();  // the clip of the frame so far
    const ctx = TRCanvas.layerCtx;
    TRCanvas.ctx = ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    if (fresh) {
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, layer.width, layer.height);
    }
    ctx.save();
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    return anew ? 2 : 1;
  },

  tr_page_layer_end__deps: ['$TRCanvas'],
  tr_page_layer_end: function() {
    TRCanvas.ctx.restore();
    TRCanvas.ctx = TRCanvas.page;
    TRCanvas.ctx.save();
  },

  tr_page_layer_show__deps: ['$TRCanvas'],
  tr_page_layer_show: function() {
    const ctx = TRCanvas.ctx;
    ctx.restore();
    ctx.save();
    ctx.globalAlpha = 1;
    ctx.drawImage(TRCanvas.layer, 0, 0);
    window.threerooms.layerShown = (window.threerooms.layerShown || 0) + 1;
  },

  tr_page_fill__deps: ['$TRCanvas'],
  tr_page_fill: function(x, y, w, h, r, g, b, a) {
    const ctx = TRCanvas.ctx;
    ctx.globalAlpha = 1;
    ctx.fillStyle = TRCanvas.css(r, g, b, a);
    ctx.fillRect(x, y, w, h);
  },
});
