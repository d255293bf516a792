// The program's pointer, drawn over the canvas rather than into it, at the
// screen's scale, where the program puts it.
import {page} from './state.js';
import {onFit, screenScale} from './screen.js';

const pointerCanvas = document.getElementById('pointer');

function placePointer() {
  const at = page.pointerAt;
  const scale = screenScale();
  pointerCanvas.style.display = at.visible ? 'block' : 'none';
  pointerCanvas.style.width = pointerCanvas.width * scale + 'px';
  pointerCanvas.style.height = pointerCanvas.height * scale + 'px';
  pointerCanvas.style.transform = `translate(${at.x * scale}px,${at.y * scale}px)`;
}
onFit(placePointer);

page.pointerShape = function (rgba, width, height) {
  pointerCanvas.width = width;
  pointerCanvas.height = height;
  const context = pointerCanvas.getContext('2d');
  const shape = context.createImageData(width, height);
  shape.data.set(rgba);
  context.putImageData(shape, 0, 0);
  placePointer();
};

page.pointer = function (x, y, visible) {
  page.pointerAt = {x, y, visible};
  placePointer();
};
