"""What the browser build costs, measured in Debian's headless Chromium (software WebGL), beside
the native desktop program in the same run where the two can be compared.

    python3 bench/web/page_bench.py PAGE_DIR PLAYER_SERVICE_BINARY NATIVE_STACKVALE [FLOORS...]

Prints: the download (every file the page fetches, as served and gzip-compressed), the time from
load to the menu (page, and the native window under Xvfb), the median and 90th-percentile frame
cost of a round as the bot passes each given floor (default 10, 100 and 500), of the city at its
smallest and at its largest zoom (a finger opens it and pinches it) and of the city tour, with
the median time between frames (the rate the page keeps), and the largest the page's memory
grew. A frame's cost is its update and draw calls on the page's thread; WebGL's own drawing runs
in the browser's GPU process beside it and shows in the time between frames.

A round above floor 100 would take the bot most of an hour in real time: the page runs its first
frames without drawing at the fixed 1/60 s step (`catch-up-frames`, as a headless run does), as
many of the first round's frames as the native program's headless run of the same plan needs
to reach 50 floors below (the page's bot then climbs the last 20 to 25 live), and the frames
measured are the ordinary ones at the end.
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
from page_test import PHONE, PlayerService, open_city_by_touch, wait_for_end  # noqa: E402
from webdriver import Chromium  # noqa: E402

page_dir, service_bin, native = sys.argv[1:4]
floors = [int(f) for f in sys.argv[4:]] or [10, 100, 500]
city_bench = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(native))), "bench",
                          "city_map_bench")
# Rounds above this floor start from a caught-up tower; floors measured live after it.
LIVE_FLOORS = 100
# The page's bot takes a few fewer frames a floor than the native one's: caught up to the native
# frames of 50 floors below, it climbs the last 20 to 25 floors live.
LIVE_CLIMB = 50
CANVAS = "%dx%d" % (PHONE["width"] * PHONE["pixelRatio"], PHONE["height"] * PHONE["pixelRatio"])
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


def headless_frames_to(floor):
    """Frames the native program's headless bot takes to reach `floor` (the same plan)."""
    with tempfile.TemporaryDirectory() as save:
        report = os.path.join(save, "report.json")
        subprocess.run([native, "--headless", "--writable", save, "--autoplay=perfect",
                        "--until-floor", str(floor), "--report", report],
                       check=False, capture_output=True, timeout=600)
        return json.load(open(report))["frames"]


def print_frames(what, run):
    median, p90 = quantiles(run["costs"])
    interval, _ = quantiles(run["intervals"])
    print("%s: median frame %.2f ms, 90%% %.2f ms; median interval %.1f ms (%.0f fps)" %
          (what, median, p90, interval, 1000.0 / interval))


# The frames since the mark (at most the last 300), and the memory's peak.
FRAMES_SINCE = ("var s = Module.stackvale; var n = -Math.min(300, s.totalFrames - arguments[0]); "
                "return {costs: s.frameCosts.slice(n), intervals: s.frameIntervals.slice(n), "
                "heap: s.peakHeapBytes};")


def frames_over(browser, seconds):
    mark = browser.run("return Module.stackvale.totalFrames;")
    time.sleep(seconds)
    return browser.run(FRAMES_SINCE, mark)


def page_city_zoom_ends(service, seconds=6):
    """The fresh city at its smallest zoom, then pinched out to its largest."""
    browser = Chromium(["--ignore-certificate-errors-spki-list=" + service.spki], phone=PHONE)
    try:
        browser.open(service.origin + "/play/")
        open_city_by_touch(browser)
        smallest = frames_over(browser, seconds)
        centre = (PHONE["width"] / 2, PHONE["height"] / 2)
        for _ in range(2):  # past the largest zoom a pinch's moves are ignored
            browser.pinch(centre, 40, 360, steps=40)
        return smallest, frames_over(browser, seconds)
    finally:
        browser.close()


def native_city_zoom_ends():
    """city_map_bench's fresh land (5) on SDL's software renderer at the page's canvas size:
    the median frame at the smallest and at the largest zoom, in ms."""
    if not os.path.exists(city_bench):
        return None
    out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1920x24", city_bench,
                          "--benchmark_filter=BM_CityWindowFrame/map:5/zoom:[01]/sw:1",
                          "--benchmark_format=json"], check=False, capture_output=True,
                         timeout=600, env=dict(os.environ, STACKVALE_BENCH_WINDOW=CANVAS))
    try:
        cases = json.loads(out.stdout)["benchmarks"]
        return [next(c["median_ms"] for c in cases if "/zoom:%d/" % z in c["name"])
                for z in (0, 1)]
    except (ValueError, KeyError, StopIteration):
        return None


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
        query = "?autoplay=perfect&until-floor=%d&report" % floor
        caught_up = floor > LIVE_FLOORS
        if caught_up:
            # The round's own frames: the climb less the launch, the menu and the first floor.
            query += "&catch-up-frames=%d" % (headless_frames_to(floor - LIVE_CLIMB) -
                                              headless_frames_to(1))
        live = LIVE_CLIMB if caught_up else floor
        run = page_run(service, query, 120 + live * 4)
        peak = max(peak, run["heap"])
        print_frames("round at floor %d%s" % (floor, ", its start caught up" if caught_up else ""),
                     run)
        print("  js heap %.0f MB" % (run["js"] / 1e6))
        if caught_up:
            continue  # the native window would take the whole climb in real frames
        page_mean = run["meanCost"]
        native_mean = native_frame_ms(["--autoplay=perfect", "--until-floor", str(floor)])
        if native_mean:
            print("  whole run, mean frame: page %.2f ms, native software renderer %.2f ms "
                  "(page / native %.2f)" % (page_mean, native_mean, page_mean / native_mean))
    smallest, largest = page_city_zoom_ends(service)
    peak = max(peak, smallest["heap"], largest["heap"])
    print_frames("city, smallest zoom", smallest)
    print_frames("city, largest zoom", largest)
    native_city = native_city_zoom_ends()
    if native_city:
        print("  native software renderer, %s: smallest zoom %.2f ms, largest %.2f ms a frame "
              "(page interval / native: %.2f, %.2f)" %
              (CANVAS, native_city[0], native_city[1],
               quantiles(smallest["intervals"])[0] / native_city[0],
               quantiles(largest["intervals"])[0] / native_city[1]))
    city = page_run(service, "?autoplay=city-tour&report", 300)
    peak = max(peak, city["heap"])
    print_frames("city tour", city)
    print("peak wasm memory: %.0f MB" % (peak / 1e6))
finally:
    service.stop()
