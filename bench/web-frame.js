// What the browser measurements share: the time of the first frame, and the median.
'use strict';

// Times the first WebGL draw call and the frame after it, from the start of navigation.
function watchFirstFrame() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && String(args[0]).startsWith('webgl') && !context.firstFrameWatched) {
      context.firstFrameWatched = true;
      for (const name of ['drawArrays', 'drawElements']) {
        const draw = context[name].bind(context);
        context[name] = (...drawArgs) => {
          if (window.firstDraw === undefined) {
            window.firstDraw = performance.now();
            requestAnimationFrame(() => { window.firstFrame = performance.now(); });
          }
          return draw(...drawArgs);
        };
      }
    }
    return context;
  };
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

module.exports = { watchFirstFrame, median };
