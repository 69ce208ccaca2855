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

    def screenshot(self, path):
        png = base64.b64decode(self._session("GET", "/screenshot"))
        with open(path, "wb") as f:
            f.write(png)

    def new_tab(self):
        """Opens a tab and shows it, hiding the page; returns the page's own handle."""
        page = self._session("GET", "/window")
        tab = self._session("POST", "/window/new", {"type": "tab"})["handle"]
        self._session("POST", "/window", {"handle": tab})
        return page

    def show(self, handle):
        self._session("POST", "/window", {"handle": handle})

    def tap(self, x, y):
        """A finger down and up at (x, y) in page points, as a touch screen sends it."""
        self.devtools("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.devtools("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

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
