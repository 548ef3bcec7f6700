// Texts, in the browser's fonts, placed as the desktop places them. Main thread only.
mergeInto(LibraryManager.library, {
  // A text centred on (x, y) in pixels, one line per line break, in the browser's fonts. The
  // block of lines is centred as the desktop centres it: by the font's ascent and descent.
  tr_text_draw__deps: ['$TRCanvas'],
  tr_text_draw: function(text, pixels, x, y, r, g, b, a) {
    const ctx = TRCanvas.ctx;
    const lines = UTF8ToString(text).split('\n');
    ctx.font = pixels + 'px "DejaVu Sans", Verdana, "Segoe UI", Roboto, sans-serif';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = TRCanvas.css(r, g, b, a);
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
});
