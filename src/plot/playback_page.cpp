// The page's markup, style and script, and the data put into it.
#include "plot/playback_page.h"

namespace {

// The page is one string built from three constants with the title and the data between them. The
// first piece stops inside the open title element, so the title text has to follow directly. The
// content policy refuses what the page does not carry itself: inline style and script run, images
// may come only as data URLs, and a script, font or stylesheet added by address would not load.
// Each constant is a raw string without a delimiter word, which ends at the first closing
// parenthesis directly followed by a double quote; markup or script holding that pair would cut it
// short.
const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:; form-action 'none'; base-uri 'none'; navigate-to 'none'">
<title>)";

// Closes the title and stops after the equals sign of D, so the data becomes the value of a script
// constant. The script finds elements by the ids given here, so both must change together. The
// chart's numbers are shared too: the axes run from x 40 to 470 and y 10 to 290, and the script
// plots over 430 by 280 from the same corner. Links and range circles stand before the nodes
// because SVG paints in document order, which keeps the dots on top. The map's units are metres,
// so its strokes are non-scaling to keep their width whatever the area.
const char* kBody = R"(</title>
<style>
body { font: 14px sans-serif; margin: 12px; color: #222; }
#controls { display: flex; gap: 12px; align-items: center; flex-wrap: wrap; margin-bottom: 8px; }
#slider { flex: 1; min-width: 200px; }
#views { display: flex; gap: 16px; flex-wrap: wrap; }
#map { width: 640px; height: 640px; border: 1px solid #888; background: #fafafa; }
#chart { width: 480px; height: 320px; border: 1px solid #888; background: #fff; cursor: crosshair; }
.node { stroke: #222; stroke-width: 0.5; vector-effect: non-scaling-stroke; }
.range { fill: none; stroke: #999; stroke-dasharray: 4 3; vector-effect: non-scaling-stroke; }
#links { stroke: #555; stroke-opacity: 0.5; vector-effect: non-scaling-stroke; fill: none; }
#note { color: #666; margin-top: 6px; }
</style>
</head>
<body>
<div id="controls">
<button id="play" type="button">play</button>
<input id="slider" type="range" min="0" value="0" step="1">
<span>t = <b id="time">0</b> s</span>
<label>speed <select id="speed"><option>1</option><option>2</option><option>5</option><option selected>10</option><option>30</option><option>60</option><option>120</option></select> s per s</label>
<label>range <select id="range"></select> m</label>
<label><input id="circles" type="checkbox"> range circles</label>
<label>figure <select id="figure"></select></label>
</div>
<div id="views">
<svg id="map" xmlns="http://www.w3.org/2000/svg" preserveAspectRatio="xMidYMid meet">
<rect id="area" fill="none" stroke="#888" vector-effect="non-scaling-stroke"></rect>
<path id="links"></path><g id="ranges"></g><g id="nodes"></g>
<g id="scale"><line id="bar" stroke="#000" stroke-width="2" vector-effect="non-scaling-stroke"></line><text id="barText"></text></g>
</svg>
<svg id="chart" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 480 320">
<line x1="40" y1="290" x2="470" y2="290" stroke="#888"></line><line x1="40" y1="10" x2="40" y2="290" stroke="#888"></line>
<polyline id="curve" fill="none" stroke="#1f77b4" stroke-width="1.5"></polyline>
<line id="cursor" y1="10" y2="290" stroke="#d62728"></line>
<text id="low" x="36" y="290" text-anchor="end" font-size="11"></text><text id="high" x="36" y="18" text-anchor="end" font-size="11"></text>
<text id="first" x="40" y="306" font-size="11"></text><text id="last" x="470" y="306" text-anchor="end" font-size="11"></text>
</svg>
</div>
<div id="note"></div>
<script>
"use strict";
const D = )";

// render(at) draws frame at and sets index; clock is the playing time, set along with index when
// the user jumps. Grid cells in topology are as wide as the range, so a link reaches no further
// than the 3 by 3 cells around a node: at range 100, x 250 is in cell 2, and cells 1 to 3 cover
// 100 to 400. Taking only j > k counts a pair once. Joined nodes keep the lowest index as root,
// which also settles ties between components of equal size. sy subtracts from maxY because SVG's y
// grows downwards. At speed 10, 50 ms move clock by 0.5 s.
const char* kScript = R"(;
const $ = (id) => document.getElementById(id);
const NS = "http://www.w3.org/2000/svg";
// Components by size, largest first: one colour each, grey past the palette.
const PALETTE = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#17becf", "#bcbd22", "#7f7f7f", "#aec7e8", "#ffbb78"];
const [minX, minY, maxX, maxY] = D.area;
const W = Math.max(maxX - minX, 1), H = Math.max(maxY - minY, 1);
const R = Math.max(W, H) / 150;
const map = $("map");
map.setAttribute("viewBox", `${-R} ${-R} ${W + 2 * R} ${H + 9 * R}`);
for (const [k, v] of Object.entries({x: 0, y: 0, width: W, height: H})) $("area").setAttribute(k, v);
const sx = (x) => x - minX, sy = (y) => maxY - y;
const nodes = [], circles = [];
for (let k = 0; k < D.ids.length; k++) {
  const dot = document.createElementNS(NS, "circle");
  dot.setAttribute("class", "node");
  dot.setAttribute("r", R);
  dot.setAttribute("data-id", D.ids[k]);
  const tip = document.createElementNS(NS, "title");
  tip.textContent = D.ids[k];
  dot.appendChild(tip);
  $("nodes").appendChild(dot);
  nodes.push(dot);
  const ring = document.createElementNS(NS, "circle");
  ring.setAttribute("class", "range");
  $("ranges").appendChild(ring);
  circles.push(ring);
}
// The scale bar: 1, 2 or 5 times a power of ten, about a fifth of the area's width.
const target = W / 5, power = Math.pow(10, Math.floor(Math.log10(target)));
const bar = [5, 2, 1].map((f) => f * power).find((v) => v <= target) || power;
for (const [k, v] of Object.entries({x1: 0, y1: H + 6 * R, x2: bar, y2: H + 6 * R})) $("bar").setAttribute(k, v);
$("barText").setAttribute("x", bar + R);
$("barText").setAttribute("y", H + 7 * R);
$("barText").setAttribute("font-size", 3 * R);
$("barText").textContent = bar >= 1000 ? `${bar / 1000} km` : `${bar} m`;
for (const r of D.ranges) $("range").add(new Option(r, r, r === D.range, r === D.range));
let range = D.range;

// The links within range among the present nodes of a frame, found through a grid of
// range-sized cells, and the component of each node (largest first; -1 for an absent one).
function topology(frame) {
  const n = D.ids.length, cells = new Map(), parent = new Int32Array(n);
  for (let k = 0; k < n; k++) parent[k] = k;
  const root = (v) => { while (parent[v] !== v) v = parent[v] = parent[parent[v]]; return v; };
  for (let k = 0; k < n; k++) {
    if (frame[2 * k] === null) continue;
    const key = Math.floor(frame[2 * k] / range) + "," + Math.floor(frame[2 * k + 1] / range);
    (cells.get(key) || cells.set(key, []).get(key)).push(k);
  }
  const links = [];
  for (let k = 0; k < n; k++) {
    const x = frame[2 * k], y = frame[2 * k + 1];
    if (x === null) continue;
    const cx = Math.floor(x / range), cy = Math.floor(y / range);
    for (let dx = -1; dx <= 1; dx++) for (let dy = -1; dy <= 1; dy++) {
      for (const j of cells.get((cx + dx) + "," + (cy + dy)) || []) {
        if (j <= k) continue;
        const ex = frame[2 * j] - x, ey = frame[2 * j + 1] - y;
        if (Math.sqrt(ex * ex + ey * ey) > range) continue;
        links.push(k, j);
        const a = root(k), b = root(j);
        if (a !== b) parent[Math.max(a, b)] = Math.min(a, b);
      }
    }
  }
  const size = new Map();
  for (let k = 0; k < n; k++) if (frame[2 * k] !== null) size.set(root(k), (size.get(root(k)) || 0) + 1);
  const order = [...size.keys()].sort((a, b) => size.get(b) - size.get(a) || a - b);
  const rank = new Map(order.map((r, i) => [r, i]));
  const component = new Int32Array(n);
  for (let k = 0; k < n; k++) component[k] = frame[2 * k] === null ? -1 : rank.get(root(k));
  return {links, component};
}

let index = 0, playing = false, clock = 0;
const slider = $("slider");
slider.max = D.times.length - 1;
function render(at) {
  index = at;
  const frame = D.frames[at];
  const {links, component} = topology(frame);
  const rings = $("circles").checked;
  for (let k = 0; k < nodes.length; k++) {
    const dot = nodes[k], ring = circles[k];
    if (component[k] < 0) {
      dot.setAttribute("display", "none");
      dot.setAttribute("data-component", "");
      ring.setAttribute("display", "none");
      continue;
    }
    const x = sx(frame[2 * k]), y = sy(frame[2 * k + 1]);
    dot.removeAttribute("display");
    dot.setAttribute("cx", x);
    dot.setAttribute("cy", y);
    dot.setAttribute("data-component", component[k]);
    dot.setAttribute("fill", PALETTE[component[k]] || "#bbbbbb");
    if (rings) {
      ring.removeAttribute("display");
      ring.setAttribute("cx", x);
      ring.setAttribute("cy", y);
      ring.setAttribute("r", range);
    } else {
      ring.setAttribute("display", "none");
    }
  }
  let path = "";
  for (let k = 0; k < links.length; k += 2) {
    path += `M${sx(frame[2 * links[k]])} ${sy(frame[2 * links[k] + 1])}L${sx(frame[2 * links[k + 1]])} ${sy(frame[2 * links[k + 1] + 1])}`;
  }
  $("links").setAttribute("d", path);
  slider.value = at;
  $("time").textContent = D.times[at];
  drawCursor();
}

// The chart of one samples.csv column at the range, with a cursor at the current time.
const columns = Object.keys(D.chart.columns);
for (const name of columns) $("figure").add(new Option(name, name, name === "components", name === "components"));
const t0 = D.times[0], t1 = D.times[D.times.length - 1];
const chartX = (t) => 40 + 430 * (t1 > t0 ? (t - t0) / (t1 - t0) : 0);
function drawChart() {
  const values = D.chart.columns[$("figure").value] || [];
  const seconds = D.chart.second;
  const defined = values.filter((v) => v !== null);
  const low = Math.min(0, ...defined), high = Math.max(low + 1e-9, ...defined);
  let points = "";
  for (let k = 0; k < values.length; k++) {
    if (values[k] === null || seconds[k] < t0 || seconds[k] > t1) continue;
    points += `${chartX(seconds[k])},${290 - 280 * (values[k] - low) / (high - low)} `;
  }
  $("curve").setAttribute("points", points);
  $("low").textContent = +low.toPrecision(4);
  $("high").textContent = +high.toPrecision(4);
  $("first").textContent = t0 + " s";
  $("last").textContent = t1 + " s";
}
function drawCursor() {
  const x = chartX(D.times[index]);
  $("cursor").setAttribute("x1", x);
  $("cursor").setAttribute("x2", x);
}
$("chart").addEventListener("click", (event) => {
  const box = $("chart").getBoundingClientRect();
  const t = t0 + (t1 - t0) * ((event.clientX - box.left) * 480 / box.width - 40) / 430;
  let best = 0;
  for (let k = 0; k < D.times.length; k++) if (Math.abs(D.times[k] - t) < Math.abs(D.times[best] - t)) best = k;
  clock = D.times[best];
  render(best);
});
$("figure").addEventListener("change", drawChart);
$("range").addEventListener("change", () => { range = +$("range").value; render(index); });
$("circles").addEventListener("change", () => render(index));
slider.addEventListener("input", () => { clock = D.times[+slider.value]; render(+slider.value); });

// Playing: the scenario's clock runs at the chosen speed; each frame shows the last sample at or
// before it. The page notes its frame rate as it plays (data-fps on the page, for tests).
let last = null, frames = [];
function tick(now) {
  if (!playing) return;
  if (last !== null) clock += (now - last) / 1000 * +$("speed").value;
  last = now;
  let at = index;
  while (at + 1 < D.times.length && D.times[at + 1] <= clock) at++;
  const started = performance.now();
  render(at);
  frames.push(performance.now() - started);
  if (frames.length === 60) {
    const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
    document.documentElement.dataset.renderMs = mean.toFixed(2);
    document.documentElement.dataset.fps = (1000 / Math.max(mean, 1000 / 60)).toFixed(1);
  }
  if (at + 1 >= D.times.length) { toggle(); return; }
  requestAnimationFrame(tick);
}
function toggle() {
  playing = !playing;
  $("play").textContent = playing ? "pause" : "play";
  if (playing) {
    if (index + 1 >= D.times.length) { index = 0; clock = t0; }
    last = null;
    requestAnimationFrame(tick);
  }
}
$("play").addEventListener("click", toggle);
document.addEventListener("keydown", (event) => {
  if (event.key === " ") { event.preventDefault(); toggle(); }
  if (event.key === "ArrowRight" && index + 1 < D.times.length) { clock = D.times[index + 1]; render(index + 1); }
  if (event.key === "ArrowLeft" && index > 0) { clock = D.times[index - 1]; render(index - 1); }
});
$("note").textContent = `${D.name}: ${D.ids.length} nodes, ${D.times.length} samples from ${t0} to ${t1} s` +
  (D.step > 1 ? ` (every ${D.step}th sample kept, to stay under the size limit)` : "") +
  "; links and components by the disk at the chosen range; a colour per component, largest first.";
// "#measure": the time to draw 60 samples one after another, each laid out, as the frame rate a
// playback can keep (data-render-ms and data-fps on the page; a browser paints on top of this).
function measure() {
  const started = performance.now();
  for (let k = 0; k < 60; k++) {
    render(k % D.times.length);
    void map.getBoundingClientRect().width;
  }
  const mean = (performance.now() - started) / 60;
  document.documentElement.dataset.renderMs = mean.toFixed(2);
  document.documentElement.dataset.fps = (1000 / Math.max(mean, 1000 / 60)).toFixed(1);
}
clock = t0;
drawChart();
if (location.hash === "#measure") measure();
// "#t=120" opens at the sample nearest 120 s; "#play" plays from the start.
const opened = /^#t=([0-9.]+)$/.exec(location.hash);
let first = 0;
if (opened) for (let k = 0; k < D.times.length; k++) if (Math.abs(D.times[k] - +opened[1]) < Math.abs(D.times[first] - +opened[1])) first = k;
clock = D.times[first];
render(first);
if (location.hash === "#play") toggle();
</script>
</body>
</html>
)";

}  // namespace

// title may hold any text, but data goes in as it is: it must be a script expression with the
// members the script reads, which are name, range, ranges, step, area, ids, times, frames and
// chart. times and frames need the same length and at least one entry, because the script draws a
// frame while it loads; writePlayback returns before calling here when its window holds no sample.
// A frame is a flat list with x then y for each node, in the order of ids, and null for both when
// the node is absent.
std::string playbackPage(const std::string& title, const std::string& data) {
  std::string escaped;
  // Working byte by byte suits UTF-8: the bytes of a longer character are all 0x80 or above and
  // never equal one of the three signs, so they are copied unchanged. The result goes to a
  // separate string, so the ampersand of an entity just added is not read and escaped again.
  for (char c : title) {
    // These three signs are enough because the title stands as element text; a place inside a
    // quoted attribute would need the quotes escaped as well. For a trace named a&b the entity
    // stands between a and b, and the browser shows a&b again.
    if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else if (c == '&') escaped += "&amp;";
    else escaped += c;
  }
  return std::string(kHead) + escaped + kBody + data + kScript;
}
