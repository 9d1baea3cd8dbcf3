#!/usr/bin/env python3
"""The results page in a real headless Chromium, over a real server and the
SQLite file it serves: the ranking, a filter, a machine's page, a duel's
forest plot, and stored names that hold markup, each checked against what
the database holds.

    ResultsPageInBrowserTest.py SERVER TOOL

SERVER is strlcomp-results-server, TOOL is strlcomp-bench: one unattended
batch and one short duel of the tool give a real JSON export, results file
and duel, which the test imports together with variants of the export
(another version, another machine, names with markup)."""

import copy
import csv
import io
import json
import os
import re
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import unittest
import urllib.request
import uuid

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

SERVER, TOOL = sys.argv[1], sys.argv[2]
del sys.argv[1:3]

IMAGE_NAME = '<img src=x onerror="window.pwned=1">'
SCRIPT_NAME = "<script>window.pwned=2</script>"
MARKED_CPU = "AMD <b>Opteron</b> 2218 (AuthenticAMD, type 0, family 00F, model 41, stepping 2)"


def variant(export, version, names=None, cpu=None, tag=None, base=100):
    """The export as another run: its own run id, the version given, the
    candidates renamed by `names`, another machine where `cpu` is given, and
    totals that differ from candidate to candidate."""
    run = copy.deepcopy(export)
    context = run["context"]
    context["run_id"] = str(uuid.uuid4())
    context["version"] = version
    if cpu:
        context["cpu_description"] = cpu + ", 2600.0 MHz, 2 CPU cores, 1 physical CPUs"
        context["machine_tag"] = tag
        context["target_class"] = "K8"
    names = names or {}
    order = []
    for entry in run["benchmarks"]:
        if entry["candidate"] not in order:
            order.append(entry["candidate"])
    for entry in run["benchmarks"]:
        scaled = base + 10 * order.index(entry["candidate"])
        entry["scaled_time"] = scaled
        entry["total_time"] = 3 * scaled
    for collection in ("benchmarks", "failed_benchmarks", "validations"):
        for entry in run.get(collection, []):
            old = entry.get("candidate", entry.get("name"))
            new = names.get(old, old)
            for key in ("candidate", "name", "run_name"):
                if key in entry:
                    entry[key] = entry[key].replace(old, new, 1)
    for candidate in run["candidates"]:
        candidate["name"] = names.get(candidate["name"], candidate["name"])
    return run


class ResultsPageInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="strlcomp-page-")
        folder = cls.folder.name
        environment = dict(os.environ, STRLCOMP_BENCHMARK_REPETITIONS="1")
        environment.pop("DISPLAY", None)
        subprocess.run([TOOL, "/B", "--json=batch.json"], cwd=folder, env=environment, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(os.path.join(folder, "batch.json"), encoding="utf-8") as file:
            export = json.load(file)
        first, second = export["candidates"][0]["name"], export["candidates"][1]["name"]
        cls.markup = {first: IMAGE_NAME, second: SCRIPT_NAME}
        cls.machine_tag = export["context"]["machine_tag"]
        subprocess.run([TOOL, f"--duel={first},{second}", "--duel-time=0.3", "--json=duel.json"], cwd=folder,
                       env=environment, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        files = [os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".txt")]
        files.append(os.path.join(folder, "duel.json"))
        for name, run in (("older.json", variant(export, "0.1.9", base=200)),
                          ("marked.json", variant(export, "0.2.0", cls.markup, MARKED_CPU, "K8_<i>AMD</i>", 300))):
            files.append(os.path.join(folder, name))
            with open(files[-1], "w", encoding="utf-8") as file:
                json.dump(run, file)
        cls.database = os.path.join(folder, "results.sqlite")
        subprocess.run([SERVER, "--db=" + cls.database, "import", os.path.join(folder, "batch.json")] + files,
                       check=True, stdout=subprocess.DEVNULL)
        cls.server = subprocess.Popen([SERVER, "--db=" + cls.database, "--listen=127.0.0.1:0"],
                                      stdout=subprocess.PIPE, text=True)
        cls.url = re.search(r"http://127\.0\.0\.1:\d+/", cls.server.stdout.readline()).group(0)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--window-size=1280,1600",
                         "--user-data-dir=" + os.path.join(folder, "browser")):
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        cls.browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        cls.folder.cleanup()

    def rows(self, sql, parameters=()):
        with sqlite3.connect(self.database) as connection:
            return connection.execute(sql, parameters).fetchall()

    def open(self, path):
        self.browser.get(self.url + path.lstrip("/"))
        self.wait_for_view()

    def wait_for_view(self):
        try:
            WebDriverWait(self.browser, 30).until(
                lambda browser: browser.find_element(By.ID, "content").get_attribute("aria-busy") == "false")
        except TimeoutException:
            self.fail("the view was not drawn: " + self.browser.find_element(By.ID, "content").text)
        alerts = self.browser.find_elements(By.CSS_SELECTOR, "#content [role=alert]")
        self.assertEqual(alerts, [], alerts and alerts[0].text)

    def bars(self):
        """Every bar of the view's bar charts: label, value, low, high."""
        return [(bar.get_attribute("data-label"), float(bar.get_attribute("data-value")),
                 float(bar.get_attribute("data-low")), float(bar.get_attribute("data-high")))
                for bar in self.browser.find_elements(By.CSS_SELECTOR, "svg.chart rect.bar")]

    def expected_ranking(self, version=None):
        """Per target class, processor and candidate from the database: the
        median, fastest and slowest total of its timed lines."""
        totals = {}
        for target, cpu, candidate, total in self.rows(
                "SELECT m.target_class, m.cpu, l.candidate, l.total FROM lines l "
                "JOIN runs r ON r.run_key = l.run_key JOIN machines m ON m.machine_key = r.machine_key "
                "WHERE l.verdict = 'Timed' AND l.total IS NOT NULL AND (? IS NULL OR r.version = ?)",
                (version, version)):
            totals.setdefault((target, cpu, candidate), []).append(total)
        return {key: (statistics.median(values), min(values), max(values)) for key, values in totals.items()}

    def test_ranking_charts_what_the_database_holds(self):
        self.open("/")
        expected = self.expected_ranking()
        self.assertEqual(sorted((label, value, low, high) for label, value, low, high in self.bars()),
                         sorted((candidate, *figures) for (_, _, candidate), figures in expected.items()))
        headings = [heading.text for heading in self.browser.find_elements(By.CSS_SELECTOR, "#content h2")]
        self.assertEqual(sorted(headings), sorted({f"{target}: {cpu}" for target, cpu, _ in expected}))
        table_rows = self.browser.find_elements(By.CSS_SELECTOR, "#content table tbody tr")
        self.assertEqual(len(table_rows), len(expected))

    def test_filtering_by_version_with_the_keyboard(self):
        self.open("/")
        Select(self.browser.find_element(By.ID, "filter-version")).select_by_value("0.1.9")
        self.browser.find_element(By.CSS_SELECTOR, "form.filters button").send_keys(Keys.ENTER)
        WebDriverWait(self.browser, 30).until(lambda browser: "version=0.1.9" in browser.current_url)
        self.wait_for_view()
        expected = self.expected_ranking("0.1.9")
        self.assertGreater(len(expected), 0)
        self.assertEqual(sorted(self.bars()), sorted((candidate, *figures)
                                                     for (_, _, candidate), figures in expected.items()))
        self.assertEqual(Select(self.browser.find_element(By.ID, "filter-version")).first_selected_option.text,
                         "0.1.9")

    def test_a_machine_page_charts_its_runs(self):
        self.open("/machines")
        self.browser.find_element(By.LINK_TEXT, "K8_<i>AMD</i>").click()
        self.wait_for_view()
        self.assertEqual(self.browser.find_element(By.CSS_SELECTOR, "#content h1").text, "Machine K8_<i>AMD</i>")
        self.assertIn(MARKED_CPU, self.browser.find_element(By.CSS_SELECTOR, "dl.facts").text)
        points = [(point.get_attribute("data-label"), int(point.get_attribute("data-value")))
                  for point in self.browser.find_elements(By.CSS_SELECTOR, "svg.chart circle")]
        expected = self.rows("SELECT l.candidate, l.total FROM lines l JOIN runs r ON r.run_key = l.run_key "
                             "JOIN machines m ON m.machine_key = r.machine_key WHERE m.tag = ? "
                             "AND l.verdict = 'Timed' AND l.total IS NOT NULL ORDER BY r.run_date, l.line_number",
                             ("K8_<i>AMD</i>",))
        self.assertGreater(len(expected), 0)
        self.assertEqual(points, expected)
        runs = self.rows("SELECT COUNT(*) FROM runs r JOIN machines m ON m.machine_key = r.machine_key "
                         "WHERE m.tag = ?", ("K8_<i>AMD</i>",))[0][0]
        run_table = self.browser.find_elements(By.CSS_SELECTOR, "#content section:nth-of-type(2) tbody tr")
        self.assertEqual(len(run_table), runs)

    def test_a_stored_duel_is_drawn_as_a_forest_plot(self):
        self.open("/machines")
        self.browser.find_element(By.LINK_TEXT, self.machine_tag).click()
        self.wait_for_view()
        points = [(point.get_attribute("data-label"), float(point.get_attribute("data-value")),
                   float(point.get_attribute("data-low")), float(point.get_attribute("data-high")))
                  for point in self.browser.find_elements(By.CSS_SELECTOR, "svg.chart rect.estimate")]
        expected = [(f"{candidate} vs {baseline}", ratio, low, high) for candidate, baseline, ratio, low, high in
                    self.rows("SELECT candidate, baseline, ratio, low, high FROM duel_standings "
                              "WHERE sub_benchmark = 'Total' ORDER BY entry")]
        self.assertEqual(len(expected), 1)
        self.assertEqual(points, expected)

    def test_stored_markup_is_shown_as_text(self):
        self.open("/")
        cells = [cell.text for cell in self.browser.find_elements(By.CSS_SELECTOR, "#content td a")]
        for name in self.markup.values():
            self.assertIn(name, cells)
        self.assertIn("K8: AMD <b>Opteron</b> 2218", " ".join(
            heading.text for heading in self.browser.find_elements(By.CSS_SELECTOR, "#content h2")))
        self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "#content img, #content script, #content b"), [])
        self.assertIsNone(self.browser.execute_script("return window.pwned"))
        # A candidate's own page, reached by its link, shows its name as text too.
        self.browser.find_element(By.LINK_TEXT, SCRIPT_NAME).click()
        self.wait_for_view()
        self.assertEqual(self.browser.find_element(By.CSS_SELECTOR, "#content h1").text, "Candidate " + SCRIPT_NAME)
        self.assertIsNone(self.browser.execute_script("return window.pwned"))

    def test_every_control_has_a_label_and_the_keyboard_reaches_it(self):
        self.open("/")
        controls = self.browser.find_elements(By.CSS_SELECTOR, "#content select")
        self.assertGreater(len(controls), 0)
        for control in controls:
            labels = self.browser.find_elements(By.CSS_SELECTOR, f"label[for='{control.get_attribute('id')}']")
            self.assertEqual(len(labels), 1, control.get_attribute("id"))
        reached = []
        body = self.browser.find_element(By.TAG_NAME, "body")
        body.send_keys(Keys.TAB)
        for _ in range(12):
            active = self.browser.switch_to.active_element
            reached.append(active.get_attribute("id") or active.text)
            active.send_keys(Keys.TAB)
        self.assertEqual(reached[:4], ["Skip to the results", "Ranking", "Machines", "Side by side"])
        for control in ("filter-version", "filter-build", "filter-kind", "Apply"):
            self.assertIn(control, reached)

    def test_each_table_downloads_as_csv_and_json(self):
        self.open("/")
        links = {link.text: link.get_attribute("href")
                 for link in self.browser.find_elements(By.CSS_SELECTOR, "#content .downloads a")}
        self.assertEqual(sorted(links), ["CSV", "JSON"])
        with urllib.request.urlopen(links["JSON"]) as answer:
            self.assertIn('filename="ranking.json"', answer.headers["Content-Disposition"])
            table = json.load(answer)
        with urllib.request.urlopen(links["CSV"]) as answer:
            self.assertIn('filename="ranking.csv"', answer.headers["Content-Disposition"])
            csv_rows = list(csv.DictReader(io.TextIOWrapper(answer, encoding="utf-8", newline="")))
        self.assertEqual(len(table), len(self.expected_ranking()))
        self.assertEqual([row["candidate"] for row in csv_rows], [row["candidate"] for row in table])


if __name__ == "__main__":
    unittest.main(verbosity=2)
