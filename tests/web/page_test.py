"""The browser build in Debian's headless Chromium, served by the local player service from the
same origin as the endpoints the game calls: the page reaches the menu, the bot plays a round to
game over through the same --autoplay plan the desktop takes (as address parameters), its report
is read back, a reload keeps the stored diamonds, a finger on a phone-sized touch screen
plays a round, two fingers zoom the city, the canvas follows the phone's turn, a hidden page
sends the game to the background, and a second tab stays off the save while the first plays.
Screenshots of the menu and a round are left in the output folder.

    python3 tests/web/page_test.py PAGE_DIR PLAYER_SERVICE_BINARY OUTPUT_DIR
"""
import base64
import json
import os
import random
import string
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Chromium, free_port  # noqa: E402

PAGE_DIR, SERVICE_BIN, OUTPUT_DIR = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)

# A phone in portrait: what a player opening the link sees.
PHONE = {"width": 390, "height": 844, "pixelRatio": 2, "touch": True, "mobile": True}
# The menu's city button on that phone, in page points (from its screenshots).
BUILD_CITY = (195, 668)
# Bounds in wall time for a slow machine; none of them is a speed check.
LOAD_SECONDS = 60
ROUND_SECONDS = 240


class PlayerService:
    """The stand-in service on a free loopback port, serving the page under /play/."""

    def __init__(self, page_dir):
        self.dir = tempfile.mkdtemp(prefix="stackvale-web-test-")
        self.port = free_port()
        cert = os.path.join(self.dir, "cert.pem")
        key = os.path.join(self.dir, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                        "ec_paramgen_curve:P-256", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert],
                       check=True, capture_output=True)
        salts = set()
        alphabet = string.ascii_letters + string.digits
        while len(salts) < 100:
            salts.add("".join(random.SystemRandom().choice(alphabet) for _ in range(16)))
        settings = {"baseUrl": "https://127.0.0.1:%d" % self.port, "salts": sorted(salts)}
        self.settings = os.path.join(self.dir, "service_settings.json")
        with open(self.settings, "w") as f:
            json.dump(settings, f)
        # The page fetches its settings from its own folder.
        with open(os.path.join(page_dir, "service_settings.json"), "w") as f:
            json.dump(settings, f)
        self.log = open(os.path.join(self.dir, "service.log"), "w+")
        self.process = subprocess.Popen(
            [SERVICE_BIN, "--settings", self.settings, "--db", os.path.join(self.dir, "players.db"),
             "--cert", cert, "--key", key, "--page", page_dir, "--seed-players", "10"],
            stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 20
        while "listening on" not in self.output():
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.stop()
                raise RuntimeError("player service did not start: " + self.output())
            time.sleep(0.1)
        # Chromium trusts this one key for this run, and nothing else it would not trust anyway.
        pub = subprocess.run(["openssl", "x509", "-pubkey", "-noout", "-in", cert],
                             check=True, capture_output=True).stdout
        der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=pub,
                             check=True, capture_output=True).stdout
        digest = subprocess.run(["openssl", "dgst", "-sha256", "-binary"], input=der,
                                check=True, capture_output=True).stdout
        self.spki = base64.b64encode(digest).decode()
        self.origin = "https://127.0.0.1:%d" % self.port

    def output(self):
        with open(self.log.name) as f:
            return f.read()

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()


def page_state(browser):
    return browser.run("var s = window.Module && Module.stackvale; return s ? "
                       "{scene: s.scene || null, ended: s.ended, status: s.status, "
                       "report: s.report, times: s.sceneTimes || {}, log: s.log.slice(-30)} : null;")


def wait_for_scene(browser, scene, seconds):
    try:
        browser.wait_for("return window.Module && Module.stackvale && "
                         "Module.stackvale.scene === %s;" % json.dumps(scene), seconds,
                         "the %s scene" % scene)
    except Exception:
        print(json.dumps(page_state(browser), indent=1), file=sys.stderr)
        raise


def wait_for_end(browser, seconds):
    try:
        browser.wait_for("return Module.stackvale.ended;", seconds, "the run's end")
    except Exception:
        print(json.dumps(page_state(browser), indent=1), file=sys.stderr)
        raise
    return page_state(browser)


def close_first_how_to_play(browser):
    """Waits for the menu and closes the how-to-play a first launch opens over it."""
    next_page, ok = (292, 576), (195, 575)  # page points on the portrait phone
    wait_for_scene(browser, "mainMenu", LOAD_SECONDS)
    time.sleep(2)  # the how-to-play has opened
    for point in (next_page, next_page, ok):
        browser.tap(*point)
        time.sleep(0.8)


def open_city_by_touch(browser):
    """From a first launch's menu, a finger opens the city."""
    close_first_how_to_play(browser)
    browser.tap(*BUILD_CITY)
    wait_for_scene(browser, "cityMap", 20)
    time.sleep(2)  # the map has come to rest


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(OUTPUT_DIR, exist_ok=True)
        cls.service = PlayerService(PAGE_DIR)
        cls.flags = ["--ignore-certificate-errors-spki-list=" + cls.service.spki]

    @classmethod
    def tearDownClass(cls):
        cls.service.stop()

    def page(self, query=""):
        return self.service.origin + "/play/" + query

    def test_round_to_game_over_then_reload_keeps_diamonds(self):
        browser = Chromium(self.flags, phone=PHONE)
        try:
            browser.open(self.page("?autoplay=random:0.5,nocontinue&until-game-over&report&seed=7"))
            wait_for_scene(browser, "mainMenu", LOAD_SECONDS)
            browser.screenshot(os.path.join(OUTPUT_DIR, "web_menu.png"))
            wait_for_scene(browser, "quickGame", LOAD_SECONDS)
            time.sleep(3)
            browser.screenshot(os.path.join(OUTPUT_DIR, "web_round.png"))
            state = wait_for_end(browser, ROUND_SECONDS)
            self.assertEqual(state["status"], 0, state["log"])
            report = json.loads(state["report"])
            self.assertEqual(report["endReason"], "gameOver", report)
            self.assertGreater(len(report["landings"]), 0)
            stored = report["stored"]
            self.assertGreater(stored["totalCoin"], 0, stored)
            self.assertEqual(stored["numberOfRound"], 1, stored)
            self.assertNotIn("missing picture", "\n".join(state["log"]))

            # A fresh load of the same page reads the save back from the browser's storage.
            browser.open(self.page("?frames=30&report"))
            again = json.loads(wait_for_end(browser, LOAD_SECONDS)["report"])
            self.assertEqual(again["stored"], stored)
        finally:
            browser.close()

    def test_canvas_follows_the_phone_as_it_rotates_and_a_hidden_page_pauses(self):
        browser = Chromium(self.flags, phone=PHONE)
        canvas = "var c = document.getElementById('canvas'); return [c.width, c.height];"
        try:
            browser.open(self.page())
            wait_for_scene(browser, "mainMenu", LOAD_SECONDS)
            # The canvas has the screen's own pixels: its size in points times the pixel ratio.
            self.assertEqual(browser.run(canvas), [780, 1688])
            browser.devtools("Emulation.setDeviceMetricsOverride", width=844, height=390,
                             deviceScaleFactor=2, mobile=True,
                             screenOrientation={"type": "landscapePrimary", "angle": 90})
            browser.wait_for("var c = document.getElementById('canvas'); "
                             "return c.width === 1688 && c.height === 780;", 10, "the turn")
            frames = browser.run("return Module.stackvale.frameCosts.length;")
            time.sleep(1)
            # Still drawing after the turn, on the new size.
            self.assertNotEqual(browser.run("return Module.stackvale.frameCosts.length;"), frames)
            browser.screenshot(os.path.join(OUTPUT_DIR, "web_menu_landscape.png"))
            self.assertEqual(page_state(browser)["scene"], "mainMenu")

            # Another tab in front hides the page: the game goes to the background, as a desktop
            # window losing focus does, and comes back when the page shows again.
            page = browser.new_tab()
            time.sleep(0.5)
            browser.show(page)
            browser.wait_for("var b = Module.stackvale.background; "
                             "return b && b.length === 2 && b[0] === true && b[1] === false;",
                             10, "the game to go to the background and come back")
            frames = browser.run("return Module.stackvale.totalFrames;")
            time.sleep(1)
            self.assertGreater(browser.run("return Module.stackvale.totalFrames;"), frames)
        finally:
            browser.close()

    def test_a_second_tab_stays_off_the_save_until_the_first_closes(self):
        browser = Chromium(self.flags, phone=PHONE)
        try:
            browser.open(self.page())
            wait_for_scene(browser, "mainMenu", LOAD_SECONDS)
            first = browser.new_tab()
            browser.open(self.page("?report"))
            # It waits a moment for the lock (a reload's old page letting go), then says why.
            state = wait_for_end(browser, LOAD_SECONDS)
            self.assertEqual(state["status"], 1, state["log"])
            self.assertIsNone(state["scene"])
            notice = browser.run("return document.getElementById('status').textContent;")
            self.assertIn("already running with this save folder", notice)
            browser.screenshot(os.path.join(OUTPUT_DIR, "web_second_tab.png"))

            tabs = browser.tabs()
            browser.show(first)
            browser.close_tab()
            browser.show([tab for tab in tabs if tab != first][0])
            browser.open(self.page())
            wait_for_scene(browser, "mainMenu", LOAD_SECONDS)
        finally:
            browser.close()

    def test_two_fingers_moving_apart_zoom_the_city(self):
        browser = Chromium(self.flags, phone=PHONE)
        try:
            browser.open(self.page())
            open_city_by_touch(browser)
            before = browser.screenshot()
            time.sleep(0.5)
            still = browser.share_of_pixels_changed(before, browser.screenshot())
            centre = (PHONE["width"] / 2, PHONE["height"] / 2)
            browser.pinch(centre, 60, 180)
            time.sleep(1)
            after = browser.screenshot(os.path.join(OUTPUT_DIR, "web_city_pinched.png"))
            zoomed = browser.share_of_pixels_changed(before, after)
            # The map is still by itself; zoomed in, the land and its rocks cover other pixels
            # (much of the screen is water and counters either way).
            self.assertLess(still, 0.005)
            self.assertGreater(zoomed, 0.04, (still, zoomed))
            self.assertEqual(page_state(browser)["scene"], "cityMap")
        finally:
            browser.close()

    def test_a_finger_plays_a_round(self):
        # Where the buttons are on the portrait phone (page points), from its screenshots.
        quick_game = (195, 554)
        browser = Chromium(self.flags, phone=PHONE)
        try:
            # Taps come at whatever moment the machine allows, so a floor may miss: the run ends
            # at floor 3 or when a miss brings the danger popup, either of which a finger caused.
            browser.open(self.page("?until-floor=3&until-popup=danger&report"))
            close_first_how_to_play(browser)
            browser.tap(*quick_game)
            wait_for_scene(browser, "quickGame", 20)
            deadline = time.monotonic() + 90
            while not browser.run("return Module.stackvale.ended;"):
                self.assertLess(time.monotonic(), deadline, page_state(browser))
                time.sleep(1.5)
                browser.tap(195, 500)  # anywhere: a tap drops the floor
            report = json.loads(page_state(browser)["report"])
            self.assertIn(report["endReason"], ("floor", "popup"), report)
            if report["endReason"] == "floor":
                self.assertGreaterEqual(len(report["landings"]), 1, report)
            else:
                self.assertIn("danger", report["popups"], report)
        finally:
            browser.close()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
