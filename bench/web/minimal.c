// The least an Emscripten page can be: a program that draws one frame on its canvas. The
// benchmark loads it beside the game, over the same link, as the floor to measure against.
#include <emscripten.h>

int main(void) {
  EM_ASM({
    const canvas = document.getElementById('canvas');
    canvas.width = canvas.clientWidth * (window.devicePixelRatio || 1);
    canvas.height = canvas.clientHeight * (window.devicePixelRatio || 1);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#2b2218';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = '#f5ecd0';
    ctx.fillRect(canvas.width / 4, canvas.height / 4, canvas.width / 2, canvas.height / 2);
    requestAnimationFrame(function() { window.threerooms.firstFrame = performance.now(); });
  });
  return 0;
}
