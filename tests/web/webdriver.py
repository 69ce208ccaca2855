"""A small W3C WebDriver client over chromedriver, for driving Debian's headless Chromium.

Only what the page tests use: a session with Chromium's flags, navigation, script, screenshots
and Chromium's own DevTools commands (touch, phone metrics) through chromedriver.
"""
import base64
import json
import os
import socket
import subprocess
import tempfile
import time
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriverError(RuntimeError):
    pass


class Chromium:
    """chromedriver and one headless Chromium session; close() ends both."""

    FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--autoplay-policy=no-user-gesture-required"]

    def __init__(self, extra_flags=(), phone=None, timeout=30):
        self.profile = tempfile.mkdtemp(prefix="stackvale-chromium-")
        port = free_port()
        self.driver = subprocess.Popen(
            ["chromedriver", "--port=%d" % port, "--allowed-ips=127.0.0.1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % port
        deadline = time.monotonic() + timeout
        while True:
            try:
                self._call("GET", "/status")
                break
            except Exception:
                if time.monotonic() > deadline or self.driver.poll() is not None:
                    self.driver.kill()
                    raise WebDriverError("chromedriver did not start")
                time.sleep(0.1)
        flags = self.FLAGS + ["--user-data-dir=" + self.profile] + list(extra_flags)
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        options = {"binary": "/usr/bin/chromium", "args": flags}
        if phone:
            options["mobileEmulation"] = {"deviceMetrics": phone}
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": options,
            "goog:loggingPrefs": {"browser": "ALL"},
            "timeouts": {"script": timeout * 1000, "pageLoad": timeout * 1000}}}}
        try:
            self.session = self._call("POST", "/session", caps)["sessionId"]
        except Exception:
            self.driver.kill()
            raise

    def _call(self, method, path, body=None, timeout=60):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.loads(answer.read())["value"]
        except urllib.error.HTTPError as e:
            raise WebDriverError(e.read().decode(errors="replace")) from None

    def _session(self, method, path, body=None):
        return self._call(method, "/session/%s%s" % (self.session, path), body)

    def open(self, url):
        self._session("POST", "/url", {"url": url})

    def run(self, script, *args):
        """The value of a function body run in the page."""
        return self._session("POST", "/execute/sync", {"script": script, "args": list(args)})

    def wait_for(self, script, seconds, what):
        """Polls `script` until it returns something true; its value. Fails after `seconds`."""
        deadline = time.monotonic() + seconds
        while True:
            value = self.run(script)
            if value:
                return value
            if time.monotonic() > deadline:
                raise WebDriverError("timed out after %d s waiting for %s" % (seconds, what))
            time.sleep(0.25)

    def screenshot(self, path=None):
        """The page as a PNG, kept at `path` when one is given."""
        png = base64.b64decode(self._session("GET", "/screenshot"))
        if path:
            with open(path, "wb") as f:
                f.write(png)
        return png

    def share_of_pixels_changed(self, first_png, second_png):
        """The share of pixels (0 to 1) that differ clearly between two PNGs of one size,
        decoded by the browser itself."""
        return self.run("""
            var decode = function(data) {
                return fetch('data:image/png;base64,' + data).then(function(r) { return r.blob(); })
                    .then(createImageBitmap).then(function(picture) {
                        var canvas = document.createElement('canvas');
                        canvas.width = picture.width;
                        canvas.height = picture.height;
                        var context = canvas.getContext('2d');
                        context.drawImage(picture, 0, 0);
                        return context.getImageData(0, 0, picture.width, picture.height).data;
                    });
            };
            return Promise.all([decode(arguments[0]), decode(arguments[1])]).then(function(p) {
                if (p[0].length !== p[1].length) return 1;
                var changed = 0;
                for (var i = 0; i < p[0].length; i += 4) {
                    if (Math.abs(p[0][i] - p[1][i]) + Math.abs(p[0][i + 1] - p[1][i + 1]) +
                        Math.abs(p[0][i + 2] - p[1][i + 2]) > 48) changed++;
                }
                return changed / (p[0].length / 4);
            });""", base64.b64encode(first_png).decode(), base64.b64encode(second_png).decode())

    def new_tab(self):
        """Opens a tab and shows it, hiding the page; returns the page's own handle."""
        page = self._session("GET", "/window")
        tab = self._session("POST", "/window/new", {"type": "tab"})["handle"]
        self._session("POST", "/window", {"handle": tab})
        return page

    def tabs(self):
        return self._session("GET", "/window/handles")

    def show(self, handle):
        self._session("POST", "/window", {"handle": handle})

    def tap(self, x, y):
        """A finger down and up at (x, y) in page points, as a touch screen sends it."""
        self.devtools("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.devtools("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def pinch(self, centre, start_apart, end_apart, steps=12):
        """Two fingers either side of `centre` (page points), moving from `start_apart` to
        `end_apart` points apart in `steps` moves, then lifted."""
        def fingers(apart):
            x, y = centre
            return [{"x": x - apart / 2, "y": y, "id": 1}, {"x": x + apart / 2, "y": y, "id": 2}]
        self.devtools("Input.dispatchTouchEvent", type="touchStart", touchPoints=fingers(start_apart))
        for step in range(1, steps + 1):
            apart = start_apart + (end_apart - start_apart) * step / steps
            self.devtools("Input.dispatchTouchEvent", type="touchMove", touchPoints=fingers(apart))
            time.sleep(0.05)
        self.devtools("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def close_tab(self):
        """Closes the tab shown now; show() another one afterwards."""
        self._session("DELETE", "/window")

    def devtools(self, command, **params):
        return self._session("POST", "/goog/cdp/execute", {"cmd": command, "params": params})

    def close(self):
        try:
            self._call("DELETE", "/session/" + self.session, timeout=15)
        except Exception:
            pass
        self.driver.terminate()
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
        subprocess.run(["rm", "-rf", self.profile], check=False)
