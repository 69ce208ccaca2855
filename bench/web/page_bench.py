"""What the browser build costs, measured in Debian's headless Chromium (software WebGL), beside
the native desktop program in the same run where the two can be compared.

    python3 bench/web/page_bench.py PAGE_DIR PLAYER_SERVICE_BINARY NATIVE_STACKVALE [FLOORS...]

Prints: the download (every file the page fetches, as served and gzip-compressed), the time from
load to the menu (page, and the native window under Xvfb), the median and 90th-percentile frame
cost of a round as the bot passes each given floor (default 10 and 500) and of the city tour,
with the median time between frames (the rate the page keeps), and the largest the page's
memory grew. A frame's cost is its update and draw calls on the page's thread; WebGL's own
drawing runs in the browser's GPU process beside it and shows in the time between frames.
"""
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_test import PHONE, PlayerService, wait_for_end  # noqa: E402
from webdriver import Chromium  # noqa: E402

page_dir, service_bin, native = sys.argv[1:4]
floors = [int(f) for f in sys.argv[4:]] or [10, 500]
import page_test  # noqa: E402
page_test.SERVICE_BIN = service_bin


def download_sizes():
    raw = packed = 0
    for root, _, files in os.walk(page_dir):
        for name in files:
            if name == "service_settings.json":
                continue
            data = open(os.path.join(root, name), "rb").read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
    return raw, packed


def quantiles(costs):
    costs = sorted(costs)
    return statistics.median(costs), costs[int(len(costs) * 0.9)]


def page_run(service, query, seconds):
    browser = Chromium(["--ignore-certificate-errors-spki-list=" + service.spki], phone=PHONE)
    try:
        browser.open(service.origin + "/play/" + query)
        wait_for_end(browser, seconds)
        return browser.run("var s = Module.stackvale; return {times: s.sceneTimes, "
                           "meanCost: s.totalFrameCost / s.totalFrames, costs: s.frameCosts.slice(-300), intervals: s.frameIntervals.slice(-300), heap: s.peakHeapBytes, "
                           "js: performance.memory ? performance.memory.usedJSHeapSize : 0, "
                           "report: s.report};")
    finally:
        browser.close()


def native_frame_ms(plan_args):
    """The native program's mean frame cost on SDL's software renderer, on as many pixels as the
    page's canvas: a screenshot run draws its frames back to back, so wall time / frames."""
    with tempfile.TemporaryDirectory() as save:
        report = os.path.join(save, "report.json")
        env = dict(os.environ, SDL_RENDER_DRIVER="software")
        start = time.monotonic()
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1920x24", native, "--writable",
                        save, "--window", "780x1688", "--screenshot", os.path.join(save, "s.png")]
                       + plan_args + ["--report", report],
                       check=False, capture_output=True, timeout=3000, env=env)
        wall = time.monotonic() - start
        try:
            return wall * 1000.0 / json.load(open(report))["frames"]
        except (OSError, ValueError, KeyError, ZeroDivisionError):
            return None


def native_menu_seconds():
    with tempfile.TemporaryDirectory() as save:
        report = os.path.join(save, "report.json")
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", native, "--writable", save,
                        "--window", "390x844", "--frames", "600", "--report", report],
                       check=False, capture_output=True, timeout=300)
        try:
            return json.load(open(report))["launchToMenuSeconds"]
        except (OSError, ValueError, KeyError):
            return None


service = PlayerService(page_dir)
try:
    raw, packed = download_sizes()
    print("download: %.1f MB as served, %.1f MB compressed" % (raw / 1e6, packed / 1e6))
    first = page_run(service, "?frames=600&report", 180)
    print("load to menu: page %.2f s" % (first["times"]["mainMenu"] / 1000.0))
    desktop = native_menu_seconds()
    if desktop is not None:
        print("load to menu: desktop window %.2f s (ratio %.2f)" %
              (desktop, first["times"]["mainMenu"] / 1000.0 / desktop))
    peak = first["heap"]
    for floor in floors:
        run = page_run(service, "?autoplay=perfect&until-floor=%d&report" % floor, 60 + floor * 3)
        median, p90 = quantiles(run["costs"])
        interval, _ = quantiles(run["intervals"])
        peak = max(peak, run["heap"])
        print("round at floor %d: median frame %.2f ms, 90%% %.2f ms; median interval %.1f ms "
              "(%.0f fps); js heap %.0f MB" %
              (floor, median, p90, interval, 1000.0 / interval, run["js"] / 1e6))
        page_mean = run["meanCost"]
        native_mean = native_frame_ms(["--autoplay=perfect", "--until-floor", str(floor)])
        if native_mean:
            print("  whole run, mean frame: page %.2f ms, native software renderer %.2f ms "
                  "(page / native %.2f)" % (page_mean, native_mean, page_mean / native_mean))
    city = page_run(service, "?autoplay=city-tour&report", 300)
    median, p90 = quantiles(city["costs"])
    interval, _ = quantiles(city["intervals"])
    peak = max(peak, city["heap"])
    print("city tour: median frame %.2f ms, 90%% %.2f ms; median interval %.1f ms" %
          (median, p90, interval))
    print("peak wasm memory: %.0f MB" % (peak / 1e6))
finally:
    service.stop()
