// The bar of your own curves: formulas (or a data file), the number of
// curves, the x and y ranges, the log toggles, parameters, and Plot. The
// values live in the page's address (?formula=...&curves=...&x=...&y=...&
// log=...&param=NAME=VALUE), so a link shows another person the same
// family, and each Plot is a step of the browser's history that Back and
// Forward return to. They reach the program as its own options (--formula,
// --curves, --x, --y, --log, --param, --cross, --samples, --data).
//
// "Open data" plots a file from the computer over the table's own ranges
// (the x and y typed for a formula are cleared): it is read into the page's
// memory and handed to the program there, never sent anywhere. Its place in
// the history holds it for as long as the page is open; a link cannot.
//
// The program's refusals are shown under the field they are about, a
// formula's with the formula and a caret at the position.
import {fit} from './screen.js';

const form = document.getElementById('curves');
const fields = {
  formula: document.getElementById('formula'),
  curves: document.getElementById('curves-count'),
  x: document.getElementById('x-range'),
  y: document.getElementById('y-range'),
  logX: document.getElementById('log-x'),
  logY: document.getElementById('log-y'),
  params: document.getElementById('params'),
};
const dataInput = document.getElementById('data-file');
const toggle = document.getElementById('own-curves');
const legend = document.getElementById('legend');

export const dataDir = '/data';

// The curve colours of the screen's palette, curve 1 first; the fifth and
// every later curve is green.
const curveColours = ['#ffffff', '#aa0000', '#0000aa', '#aa00aa', '#00aa00'];
const colourNames = ['white', 'red', 'blue', 'magenta', 'green'];

function curveColour(curve) {
  return Math.min(curve, curveColours.length) - 1;
}

// Open data files by their place in the history.
const openFiles = new Map();
let fileCount = 0;

// The plot the address asks for: null when it asks for none (the
// demonstration).
export function plotInAddress() {
  const params = new URLSearchParams(location.search);
  const formulas = params.getAll('formula').join('; ');
  const data = params.get('data');
  if (!formulas.trim() && data === null) return null;
  const log = params.get('log') || '';
  const held = history.state && history.state.file ? openFiles.get(history.state.file) : null;
  return {
    formula: formulas,
    data: data === null ? null : {name: data, bytes: held ? held.bytes : null},
    curves: params.get('curves') || '',
    x: params.get('x') || '',
    y: params.get('y') || '',
    logX: log.includes('x'),
    logY: log.includes('y'),
    params: params.getAll('param'),
    cross: params.get('cross') || '',
    samples: params.get('samples') || '',
  };
}

// The formulas one by one, as the program splits them.
function formulaList(text) {
  return text.split(';').map((f) => f.trim()).filter((f) => f.length > 0);
}

// The plot's formulas in their curves' colours: shown once the program has
// taken them, so a refused plot leaves the one before with its own.
export function showLegend(plot) {
  legend.textContent = '';
  if (!plot || plot.data) {
    legend.hidden = true;
    return;
  }
  const perFormula = Math.max(1, Math.floor(Number(plot.curves)) || 1);
  formulaList(plot.formula).forEach((text, i) => {
    const first = i * perFormula + 1;
    const item = document.createElement('span');
    item.textContent = text;
    item.style.color = curveColours[curveColour(first)];
    const names = [];
    for (let k = 0; k < perFormula; ++k) names.push(colourNames[curveColour(first + k)]);
    item.title = perFormula === 1 ? `curve ${first}: ${names[0]}`
                                  : `curves ${first}-${first + perFormula - 1}: ${names.join(', ')}`;
    legend.appendChild(item);
  });
  legend.hidden = legend.childElementCount === 0;
  fit();
}

// The bar is open while a plot of your own is shown, and at the user's
// wish; the demonstration's page keeps the screen's room without it.
function openBar(open) {
  form.hidden = !open;
  toggle.setAttribute('aria-expanded', String(open));
  fit();
}

toggle.addEventListener('click', () => {
  openBar(form.hidden);
  if (!form.hidden) fields.formula.focus();
});

export function showPlot(plot) {
  if (plot) openBar(true);
  fields.formula.value = plot && !plot.data ? plot.formula : '';
  fields.curves.value = plot ? plot.curves : '';
  fields.x.value = plot ? plot.x : '';
  fields.y.value = plot ? plot.y : '';
  fields.logX.checked = !!(plot && plot.logX);
  fields.logY.checked = !!(plot && plot.logY);
  fields.params.value = plot ? plot.params.join(', ') : '';
  clearErrors();
}

// The program's options for a plot, and the files it reads.
// The plot's values as option names and values, in the program's order;
// the table is named as the page holds it.
function plotOptions(plot) {
  const options = [];
  if (plot.data) {
    options.push(['data', plot.data.name]);
  } else {
    options.push(['formula', plot.formula]);
    if (plot.curves) options.push(['curves', plot.curves]);
  }
  if (plot.x) options.push(['x', plot.x]);
  if (plot.y) options.push(['y', plot.y]);
  const log = (plot.logX ? 'x' : '') + (plot.logY ? 'y' : '');
  if (log) options.push(['log', log]);
  for (const param of plot.params) options.push(['param', param]);
  if (plot.cross) options.push(['cross', plot.cross]);
  if (plot.samples) options.push(['samples', plot.samples]);
  return options;
}

export function programArguments(plot) {
  return plotOptions(plot).flatMap(
      ([name, value]) => ['--' + name, name === 'data' ? dataDir + '/' + value : value]);
}

function plotFromFields(data) {
  const current = plotInAddress();
  return {
    formula: data ? '' : fields.formula.value.trim(),
    data,
    curves: data ? '' : fields.curves.value.trim(),
    x: fields.x.value.trim(),
    y: fields.y.value.trim(),
    logX: fields.logX.checked,
    logY: fields.logY.checked,
    params: fields.params.value.split(/[\s,]+/).filter((p) => p.length > 0),
    // Not in the bar: kept from the address.
    cross: current ? current.cross : '',
    samples: current ? current.samples : '',
  };
}

function addressFor(plot) {
  const params = new URLSearchParams();
  if (new URLSearchParams(location.search).has('test')) params.set('test', '');
  for (const [name, value] of plotOptions(plot)) params.append(name, value);
  return '?' + params.toString().replace(/=(&|$)/, '$1');
}

// --- errors under the fields ---------------------------------------------
const errorFor = {
  formula: document.getElementById('formula-error'),
  curves: document.getElementById('curves-error'),
  x: document.getElementById('x-error'),
  y: document.getElementById('y-error'),
  log: document.getElementById('log-error'),
  params: document.getElementById('params-error'),
  data: document.getElementById('data-error'),
};

function clearErrors() {
  for (const box of Object.values(errorFor)) {
    box.textContent = '';
    box.hidden = true;
  }
}

// The field a message of the program is about, from the option it names.
function fieldOf(message) {
  const text = message.replace(/^ploterra: /, '');
  if (/^formula \d+|^--formula\b|^\d+ formulas x|^no formula/.test(text)) return 'formula';
  const option = /^--([a-z]+)\b/.exec(text);
  if (!option) return null;
  return {curves: 'curves', x: 'x', y: 'y', log: 'log', cross: 'log', param: 'params',
          data: 'data', columns: 'data', separator: 'data', samples: 'formula'}[option[1]] || null;
}

// Shows the page's own refusal of a plot under a field of the bar.
export function showFieldError(field, text) {
  clearErrors();
  errorFor[field].textContent = text;
  errorFor[field].hidden = false;
  fit();
}

// Places the program's standard error under the bar's fields: each message
// with the lines that follow it indented (a formula and its caret). True
// when the last message has a field.
export function placeErrors(lines) {
  clearErrors();
  let box = null;
  for (const line of lines) {
    if (/^\s/.test(line)) {
      if (box) box.textContent += '\n' + line;
      continue;
    }
    const field = fieldOf(line);
    box = field ? errorFor[field] : null;
    if (box) {
      box.textContent = line.replace(/^ploterra: /, '');
      box.hidden = false;
    }
  }
  fit();
  return box !== null;
}

// --- plotting ------------------------------------------------------------
let plotListener = () => {};

// `listener(plot)` runs for each plot the bar or the history asks for.
export function onPlot(listener) {
  plotListener = listener;
}

function plot(newPlot, state) {
  history.pushState(state, '', addressFor(newPlot));
  showPlot(newPlot);
  plotListener(newPlot);
}

form.addEventListener('submit', (e) => {
  e.preventDefault();
  const current = plotInAddress();
  // Plot keeps an open data file while no formula is typed.
  if (!fields.formula.value.trim() && current && current.data && current.data.bytes) {
    plot(plotFromFields(current.data), history.state);
    return;
  }
  plot(plotFromFields(null), null);
});

window.addEventListener('popstate', () => {
  const wanted = plotInAddress();
  showPlot(wanted);
  plotListener(wanted);
});

document.getElementById('open-data').addEventListener('click', () => dataInput.click());

dataInput.addEventListener('change', () => {
  const file = dataInput.files[0];
  dataInput.value = '';
  if (!file) return;
  file.arrayBuffer().then((buffer) => {
    const id = ++fileCount;
    // A plain name for the program's folder; the file's own is shown.
    const name = file.name.replace(/[^A-Za-z0-9._-]+/g, '_').replace(/^\.+/, '') || 'data';
    openFiles.set(id, {bytes: new Uint8Array(buffer)});
    // A table has ranges of its own: those typed for a formula go.
    fields.x.value = '';
    fields.y.value = '';
    plot(plotFromFields({name, bytes: openFiles.get(id).bytes}), {file: id});
  }, () => {
    errorFor.data.textContent = `cannot read ${file.name}`;
    errorFor.data.hidden = false;
  });
});
