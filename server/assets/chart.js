// Small SVG charts for the results page. Every text goes in through
// textContent, so a stored name is always shown as text. Each mark keeps
// the figures it was drawn from in data- attributes, so that what a chart
// shows can be checked against the tables it was drawn from.
"use strict";

const SvgNamespace = "http://www.w3.org/2000/svg";

function svgElement(tag, attributes) {
  const element = document.createElementNS(SvgNamespace, tag);
  for (const [name, value] of Object.entries(attributes || {}))
    element.setAttribute(name, String(value));
  return element;
}

function svgText(x, y, text, attributes) {
  const element = svgElement("text", Object.assign({ x: x, y: y }, attributes));
  element.textContent = text;
  return element;
}

// Round steps (1, 2, 5 times a power of ten) from zero to past the largest
// value, for a scale that reads at a glance.
function niceTicks(maximum, wanted) {
  if (!(maximum > 0))
    return [0, 1];
  const rough = maximum / wanted;
  const power = Math.pow(10, Math.floor(Math.log10(rough)));
  const step = [1, 2, 5, 10].map(f => f * power).find(s => s >= rough);
  const ticks = [];
  for (let tick = 0; tick < maximum + step; tick += step)
    ticks.push(tick);
  return ticks;
}

function tickText(value) {
  return Number.isInteger(value) ? String(value) : String(Number(value.toPrecision(3)));
}

// A frame with its label column and a horizontal scale; `place` maps a
// value to its share of the plot's width, 0 at the left end and 1 at the
// right. Returns the svg and a function mapping a value to x.
function horizontalFrame(title, rows, place, ticks) {
  const labelWidth = 260, plotWidth = 520, rowHeight = 22, top = 10, axis = 26;
  const height = top + rows * rowHeight + axis;
  const svg = svgElement("svg", {
    viewBox: `0 0 ${labelWidth + plotWidth + 20} ${height}`,
    width: labelWidth + plotWidth + 20, height: height, role: "img", class: "chart",
  });
  const svgTitle = svgElement("title");
  svgTitle.textContent = title;
  svg.appendChild(svgTitle);
  const x = value => labelWidth + place(value) * plotWidth;
  const bottom = top + rows * rowHeight;
  for (const tick of ticks) {
    svg.appendChild(svgElement("line", { x1: x(tick), x2: x(tick), y1: top, y2: bottom, class: "grid" }));
    svg.appendChild(svgText(x(tick), bottom + 16, tickText(tick), { "text-anchor": "middle", class: "tick" }));
  }
  return { svg, x, rowY: row => top + row * rowHeight, rowHeight, labelWidth };
}

function rowLabel(frame, row, text) {
  const label = svgText(frame.labelWidth - 8, frame.rowY(row) + frame.rowHeight / 2 + 4, text,
                        { "text-anchor": "end", class: "label" });
  const full = svgElement("title");
  full.textContent = text;
  label.appendChild(full);
  return label;
}

// Bars with whiskers: items of { label, value, low, high }; the bar is the
// value, the whisker runs from low to high.
function whiskerChart(title, items) {
  const maximum = Math.max(0, ...items.map(item => Math.max(item.value, item.high)));
  const ticks = niceTicks(maximum, 6);
  const top = ticks[ticks.length - 1];
  const frame = horizontalFrame(title, items.length, value => value / top, ticks);
  items.forEach((item, row) => {
    const y = frame.rowY(row), middle = y + frame.rowHeight / 2;
    frame.svg.appendChild(rowLabel(frame, row, item.label));
    const bar = svgElement("rect", {
      x: frame.x(0), y: y + 4, width: Math.max(0, frame.x(item.value) - frame.x(0)), height: frame.rowHeight - 8,
      class: "bar", "data-label": item.label, "data-value": item.value, "data-low": item.low, "data-high": item.high,
    });
    const tip = svgElement("title");
    tip.textContent = `${item.label}: ${tickText(item.value)} (${tickText(item.low)} to ${tickText(item.high)})`;
    bar.appendChild(tip);
    frame.svg.appendChild(bar);
    frame.svg.appendChild(svgElement("line", { x1: frame.x(item.low), x2: frame.x(item.high), y1: middle, y2: middle,
                                               class: "whisker" }));
    for (const end of [item.low, item.high])
      frame.svg.appendChild(svgElement("line", { x1: frame.x(end), x2: frame.x(end), y1: middle - 5, y2: middle + 5,
                                                 class: "whisker" }));
  });
  return frame.svg;
}

// Ratio ticks to choose from: a ratio and its inverse lie equally far
// from 1 on the plot's scale.
const RatioTicks = [0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 0.8, 0.9, 1, 1.1, 1.25, 2, 5, 10, 20, 50, 100];

// A forest plot: items of { label, estimate, low, high } (ratios) around a
// reference line at 1, where both candidates are equally fast, on a
// logarithmic scale.
function forestPlot(title, items) {
  const logs = items.flatMap(item => [item.low, item.high, item.estimate]).filter(value => value > 0)
                    .map(Math.log);
  const reach = Math.max(0.05, ...logs.map(Math.abs)) * 1.1;
  const place = value => (Math.log(value) + reach) / (2 * reach);
  // From 1 outwards, each tick far enough from the one before to be read.
  const ticks = [1];
  for (const side of [RatioTicks.filter(tick => tick > 1), RatioTicks.filter(tick => tick < 1).reverse()]) {
    let last = 1;
    for (const tick of side)
      if (Math.abs(Math.log(tick)) <= reach && Math.abs(place(tick) - place(last)) >= 0.08)
        ticks.push(last = tick);
  }
  const frame = horizontalFrame(title, items.length, place, ticks);
  const top = frame.rowY(0), bottom = frame.rowY(items.length);
  frame.svg.appendChild(svgElement("line", { x1: frame.x(1), x2: frame.x(1), y1: top, y2: bottom, class: "reference" }));
  items.forEach((item, row) => {
    const middle = frame.rowY(row) + frame.rowHeight / 2;
    frame.svg.appendChild(rowLabel(frame, row, item.label));
    frame.svg.appendChild(svgElement("line", { x1: frame.x(item.low), x2: frame.x(item.high), y1: middle, y2: middle,
                                               class: "whisker" }));
    const point = svgElement("rect", {
      x: frame.x(item.estimate) - 4, y: middle - 4, width: 8, height: 8, class: "estimate",
      "data-label": item.label, "data-value": item.estimate, "data-low": item.low, "data-high": item.high,
    });
    const tip = svgElement("title");
    tip.textContent = `${item.label}: ${tickText(item.estimate)} (${tickText(item.low)} to ${tickText(item.high)})`;
    point.appendChild(tip);
    frame.svg.appendChild(point);
  });
  return frame.svg;
}

// Results over time: points of { series, time, value }, one colour per
// series. With `dates`, times are milliseconds since the epoch; without,
// they are the runs' positions in order.
function timeChart(title, points, dates) {
  const width = 800, height = 300, left = 60, right = 20, top = 10, bottom = 40;
  const svg = svgElement("svg", { viewBox: `0 0 ${width} ${height}`, width: width, height: height, role: "img",
                                  class: "chart" });
  const svgTitle = svgElement("title");
  svgTitle.textContent = title;
  svg.appendChild(svgTitle);
  if (points.length === 0)
    return svg;
  const times = points.map(point => point.time);
  const first = Math.min(...times), last = Math.max(...times);
  const ticks = niceTicks(Math.max(...points.map(point => point.value)), 5);
  const x = time => left + (last === first ? 0.5 : (time - first) / (last - first)) * (width - left - right);
  const y = value => height - bottom - value / ticks[ticks.length - 1] * (height - top - bottom);
  for (const tick of ticks) {
    svg.appendChild(svgElement("line", { x1: left, x2: width - right, y1: y(tick), y2: y(tick), class: "grid" }));
    svg.appendChild(svgText(left - 6, y(tick) + 4, tickText(tick), { "text-anchor": "end", class: "tick" }));
  }
  // Runs of a few days apart are told apart by their time of day too.
  const dayLength = 86400000, dateLength = last - first < 3 * dayLength ? 16 : 10;
  const timeText = time => dates ? new Date(time).toISOString().slice(0, dateLength).replace("T", " ")
                                 : `run ${time + 1}`;
  const ends = first === last ? [[first, "middle"]] : [[first, "start"], [last, "end"]];
  for (const [time, anchor] of ends)
    svg.appendChild(svgText(x(time), height - bottom + 16, timeText(time), { "text-anchor": anchor, class: "tick" }));
  const series = [...new Set(points.map(point => point.series))];
  for (const point of points) {
    const mark = svgElement("circle", {
      cx: x(point.time), cy: y(point.value), r: 3, class: `series-${series.indexOf(point.series) % 8}`,
      "data-label": point.series, "data-value": point.value, "data-time": point.time,
    });
    const tip = svgElement("title");
    tip.textContent = `${point.series}: ${point.value}, ${dates ? new Date(point.time).toISOString() : timeText(point.time)}`;
    mark.appendChild(tip);
    svg.appendChild(mark);
  }
  return svg;
}

// The colours of a time chart's series, for a legend beside it.
function seriesClass(seriesNames, name) {
  return `series-${seriesNames.indexOf(name) % 8}`;
}
