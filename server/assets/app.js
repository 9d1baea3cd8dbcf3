// The results page: each view reads the server's JSON tables and builds
// its DOM from them with textContent only, so that stored texts never
// become markup. Views are chosen by the path, so that every view has a
// real address that links, bookmarks and the back button keep.
"use strict";

// Builds an element; string children become text nodes.
function el(tag, attributes, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {}))
    if (value !== undefined && value !== null)
      element.setAttribute(name, String(value));
  for (const child of children.flat(Infinity))
    if (child !== undefined && child !== null)
      element.appendChild(typeof child === "object" ? child : document.createTextNode(String(child)));
  return element;
}

const Filters = ["version", "build", "kind"];
const KindNames = { benchmark: "Benchmark", validation: "Validation", duel: "Duel", counts: "Counts" };

function currentParameters() {
  return new URLSearchParams(window.location.search);
}

// The request parameters of `names` that the page's address holds.
function pick(names, extra) {
  const here = currentParameters(), chosen = new URLSearchParams();
  for (const name of names)
    if (here.get(name))
      chosen.set(name, here.get(name));
  for (const [name, value] of Object.entries(extra || {}))
    chosen.set(name, value);
  return chosen;
}

function href(path, parameters) {
  const query = new URLSearchParams(parameters).toString();
  return query ? `${path}?${query}` : path;
}

async function fetchTable(name, parameters) {
  const response = await fetch(href(`/api/${name}`, parameters), { headers: { Accept: "application/json" } });
  if (!response.ok)
    throw new Error(`${name}: ${response.status} ${(await response.text()).trim()}`);
  return response.json();
}

function numberText(value, digits) {
  if (value === null || value === undefined)
    return "";
  return typeof value === "number" && !Number.isInteger(value) ? value.toFixed(digits === undefined ? 1 : digits)
                                                               : String(value);
}

// A table of rows (objects) by columns of { key, heading, link(row) }, with
// its downloads beside it.
function dataTable(caption, columns, rows, source) {
  const head = el("tr", null, columns.map(column => el("th", { scope: "col" }, column.heading)));
  const body = rows.map(row => el("tr", null, columns.map(column => {
    const text = typeof row[column.key] === "number" ? numberText(row[column.key], column.digits)
                                                     : (row[column.key] ?? "");
    const link = column.link ? column.link(row) : null;
    return el("td", { class: typeof row[column.key] === "number" ? "number" : null },
              link ? el("a", { href: link }, text) : text);
  })));
  const table = el("table", null, el("caption", null, caption), el("thead", null, head), el("tbody", null, body));
  return el("div", { class: "table-block" }, table, downloads(source));
}

// Links to the same table as CSV and as JSON.
function downloads(source) {
  const csv = new URLSearchParams(source.parameters), json = new URLSearchParams(source.parameters);
  csv.set("format", "csv");
  json.set("format", "json");
  return el("p", { class: "downloads" }, "Download: ",
            el("a", { href: href(`/api/${source.name}`, csv), download: `${source.name}.csv` }, "CSV"), " ",
            el("a", { href: href(`/api/${source.name}`, json), download: `${source.name}.json` }, "JSON"));
}

// The filter form: a GET form, so that applying it is an ordinary
// navigation and the filtered view has its own address.
async function filterForm(keep) {
  const choices = await fetchTable("filters", {});
  const here = currentParameters();
  const fields = Filters.map(field => {
    const id = `filter-${field}`;
    const options = choices.filter(choice => choice.field === field).map(choice =>
      el("option", { value: choice.value, selected: here.get(field) === choice.value ? "" : null },
         field === "kind" ? (KindNames[choice.value] || choice.value) : choice.value));
    return el("span", { class: "field" }, el("label", { for: id }, field[0].toUpperCase() + field.slice(1)),
              el("select", { id: id, name: field }, el("option", { value: "" }, "Any"), options));
  });
  const hidden = Object.entries(keep || {}).map(([name, value]) => el("input", { type: "hidden", name, value }));
  return el("form", { method: "get", class: "filters", "aria-label": "Filters" }, hidden, fields,
            el("button", { type: "submit" }, "Apply"));
}

function machineLink(row) {
  return href("/machine", pick(Filters, { id: row.machine }));
}

function candidateLink(row) {
  return href("/candidate", pick(Filters, { name: row.candidate }));
}

function section(heading, ...children) {
  return el("section", null, el("h2", null, heading), children);
}

// Groups rows by a key, keeping the order of first appearance.
function groupBy(rows, keyOf) {
  const groups = new Map();
  for (const row of rows) {
    const key = keyOf(row);
    if (!groups.has(key))
      groups.set(key, []);
    groups.get(key).push(row);
  }
  return groups;
}

const SpreadColumns = [
  { key: "median_total", heading: "Median total" },
  { key: "min_total", heading: "Fastest" },
  { key: "max_total", heading: "Slowest" },
  { key: "spread_percent", heading: "Spread [%]" },
];

async function rankingView() {
  const parameters = pick(Filters);
  const rows = await fetchTable("ranking", parameters);
  const parts = [el("h1", null, "Ranking"), await filterForm()];
  if (rows.length === 0)
    parts.push(el("p", null, "No benchmark results match."));
  for (const [, group] of groupBy(rows, row => `${row.target_class}\u0000${row.cpu}`)) {
    const heading = `${group[0].target_class}: ${group[0].cpu}`;
    parts.push(section(heading,
      whiskerChart(`Median total per candidate on ${heading}`,
                   group.map(row => ({ label: row.candidate, value: row.median_total, low: row.min_total,
                                       high: row.max_total }))),
      el("p", { class: "note" }, "Bars: median total; whiskers: fastest to slowest.")));
  }
  if (rows.length > 0)
    parts.push(dataTable("Candidates by target class and processor", [
      { key: "target_class", heading: "Target class" },
      { key: "cpu", heading: "Processor" },
      { key: "candidate", heading: "Candidate", link: candidateLink },
      { key: "machines", heading: "Machines" },
      { key: "lines", heading: "Results" },
      ...SpreadColumns,
    ], rows, { name: "ranking", parameters }));
  return parts;
}

async function machinesView() {
  const parameters = pick(Filters);
  const rows = await fetchTable("machines", parameters);
  return [el("h1", null, "Machines"), await filterForm(), machinesTable(rows, parameters), compareForm(rows)];
}

function machinesTable(rows, parameters) {
  return dataTable("Machines that sent results", [
    { key: "tag", heading: "Tag", link: machineLink },
    { key: "short_key", heading: "Machine" },
    { key: "cpu", heading: "Processor" },
    { key: "os", heading: "Operating system" },
    { key: "target_class", heading: "Target class" },
    { key: "runs", heading: "Runs" },
    { key: "last_run", heading: "Last run" },
  ], rows.map(row => Object.assign({ short_key: shortMachineKey(row.machine) }, row)),
  { name: "machines", parameters });
}

// The first characters of the machine's key past its kind ("id:" for the
// id the client keeps, "sha256:" for a machine known by its description):
// enough to tell apart two machines with the same tag and processor.
function shortMachineKey(key) {
  return String(key).slice(String(key).indexOf(":") + 1).slice(0, 8);
}

function machineName(row) {
  return `${row.tag} (${row.cpu}) ${shortMachineKey(row.machine)}`;
}

// Two machines to put side by side.
function compareForm(machines, chosen) {
  const select = (name, label, value) => el("span", { class: "field" },
    el("label", { for: `compare-${name}` }, label),
    el("select", { id: `compare-${name}`, name }, machines.map(row =>
      el("option", { value: row.machine, selected: String(row.machine) === value ? "" : null }, machineName(row)))));
  const here = currentParameters();
  const kept = Filters.filter(name => here.get(name)).map(name =>
    el("input", { type: "hidden", name, value: here.get(name) }));
  return el("form", { method: "get", action: "/compare", class: "filters", "aria-label": "Compare two machines" },
            kept, select("a", "Machine A", chosen && chosen.a), select("b", "Machine B", chosen && chosen.b),
            el("button", { type: "submit" }, "Compare"));
}

function requireParameter(name) {
  const value = currentParameters().get(name);
  if (!value)
    throw new Error(`The address names no ${name}.`);
  return value;
}

async function machineView() {
  const id = requireParameter("id");
  const [machine] = await fetchTable("machine", { machine: id });
  if (!machine)
    return [el("h1", null, "No such machine"), el("p", null, el("a", { href: "/machines" }, "All machines"))];
  const parameters = pick(Filters, { machine: id });
  const [runs, results, duels] = await Promise.all([
    fetchTable("machine-runs", parameters), fetchTable("machine-results", parameters),
    fetchTable("duels", parameters)]);
  // Dates that the imported results files wrote in their own words do not
  // parse; then the runs stand in their stored order, evenly spaced.
  const parsed = results.map(row => Date.parse(row.date));
  const dates = parsed.every(time => !Number.isNaN(time));
  const runOrder = [...new Set(results.map(row => row.run))];
  const points = results.map((row, index) => ({
    series: row.candidate, value: row.total, time: dates ? parsed[index] : runOrder.indexOf(row.run) }));
  const series = [...new Set(points.map(point => point.series))];
  const parts = [
    el("h1", null, `Machine ${machine.tag}`),
    el("dl", { class: "facts" },
       el("dt", null, "Processor"), el("dd", null, machine.cpu),
       el("dt", null, "Operating system"), el("dd", null, machine.os),
       el("dt", null, "Target class"), el("dd", null, machine.target_class),
       el("dt", null, "Machine id"), el("dd", null, machine.client_id || "none (imported)")),
    await filterForm({ id }),
    section("Results over time",
      timeChart(`Totals over time on ${machine.tag}`, points, dates),
      el("ul", { class: "legend" }, series.map(name =>
        el("li", null, el("span", { class: `swatch ${seriesClass(series, name)}`, "aria-hidden": "true" }), name))),
      dataTable("Benchmark results", [
        { key: "date", heading: "Date" },
        { key: "candidate", heading: "Candidate", link: candidateLink },
        { key: "digit", heading: "Digit" },
        { key: "total", heading: "Total" },
      ], results, { name: "machine-results", parameters })),
    section("Runs", dataTable("Every run of this machine", [
      { key: "date", heading: "Date" },
      { key: "kind", heading: "Kind" },
      { key: "version", heading: "Version" },
      { key: "build", heading: "Build" },
      { key: "compiler_settings", heading: "Compiler settings" },
      { key: "lines", heading: "Lines" },
      { key: "run_id", heading: "Run id" },
    ], runs, { name: "machine-runs", parameters })),
  ];
  if (duels.length > 0)
    parts.push(duelSection(duels, parameters));
  return parts;
}

// Each duel's standings against its baseline, as a forest plot of the total
// ratios with their intervals.
function duelSection(duels, parameters) {
  const charts = [];
  for (const [, rows] of groupBy(duels, row => row.run))
    charts.push(el("figure", null,
      forestPlot(`Duel of ${rows[0].date}`, rows.map(row => ({ label: `${row.candidate} vs ${row.baseline}`,
                                                               estimate: row.ratio, low: row.low, high: row.high }))),
      el("figcaption", null, `Duel of ${rows[0].date}: speed ratio to ${rows[0].baseline} (above 1: faster), `
                             + "with its 95 % interval.")));
  return section("Duels", charts, dataTable("Duel standings in total", [
    { key: "date", heading: "Date" },
    { key: "baseline", heading: "Baseline" },
    { key: "candidate", heading: "Candidate", link: candidateLink },
    { key: "ratio", heading: "Ratio", digits: 4 },
    { key: "low", heading: "Low", digits: 4 },
    { key: "high", heading: "High", digits: 4 },
  ], duels, { name: "duels", parameters }));
}

async function compareView() {
  const machines = await fetchTable("machines", {});
  const a = currentParameters().get("a"), b = currentParameters().get("b");
  const parts = [el("h1", null, "Two machines side by side"), compareForm(machines, { a, b })];
  if (!a || !b)
    return parts;
  parts.push(await filterForm({ a, b }));
  const parameters = pick(Filters, { a, b });
  const rows = await fetchTable("compare", parameters);
  const nameOf = id => { const row = machines.find(machine => String(machine.machine) === id);
                         return row ? machineName(row) : `#${id}`; };
  parts.push(section(`${nameOf(a)} and ${nameOf(b)}`,
    whiskerChart("Median totals of both machines", rows.flatMap(row => [
      { label: `${row.candidate} on A`, value: row.median_a, low: row.min_a, high: row.max_a },
      { label: `${row.candidate} on B`, value: row.median_b, low: row.min_b, high: row.max_b }])
      .filter(item => item.value !== null)),
    dataTable("Median totals per candidate (A: first machine, B: second)", [
      { key: "candidate", heading: "Candidate", link: candidateLink },
      { key: "median_a", heading: "Median A" },
      { key: "lines_a", heading: "Results A" },
      { key: "median_b", heading: "Median B" },
      { key: "lines_b", heading: "Results B" },
      { key: "ratio", heading: "B / A", digits: 3 },
    ], rows, { name: "compare", parameters })));
  return parts;
}

async function candidateView() {
  const name = requireParameter("name");
  const parameters = pick(Filters, { candidate: name });
  const rows = await fetchTable("candidate", parameters);
  return [
    el("h1", null, `Candidate ${name}`),
    await filterForm({ name }),
    rows.length === 0 ? el("p", null, "No benchmark results of this candidate match.") :
    section("On every machine",
      whiskerChart(`Median total of ${name} per machine`, rows.map(row => ({
        label: `${row.tag} (${row.cpu})`, value: row.median_total, low: row.min_total, high: row.max_total }))),
      dataTable(`Results of ${name} per machine`, [
        { key: "tag", heading: "Machine", link: machineLink },
        { key: "cpu", heading: "Processor" },
        { key: "target_class", heading: "Target class" },
        { key: "lines", heading: "Results" },
        ...SpreadColumns,
      ], rows, { name: "candidate", parameters })),
  ];
}

const Views = { "/": rankingView, "/machines": machinesView, "/machine": machineView, "/compare": compareView,
                "/candidate": candidateView };

async function showView() {
  const main = document.getElementById("content");
  const view = Views[window.location.pathname];
  try {
    const parts = view ? await view() : [el("h1", null, "No such page")];
    main.replaceChildren(...parts.flat(Infinity));
    main.setAttribute("aria-busy", "false");
  } catch (error) {
    main.replaceChildren(el("h1", null, "The results could not be read"), el("p", { role: "alert" }, error.message));
    main.setAttribute("aria-busy", "false");
  }
}

document.addEventListener("DOMContentLoaded", showView);
