"""The engine's HTTP client in the browser (its fetch backend), checked in headless Chromium the
way the native client is checked: a loopback server answers, stalls, trickles and oversends, and
every request must end exactly once, within its time-outs, with the right outcome.

    python3 tests/web/http_client_test.py CHECK_PAGE_DIR
"""
import http.server
import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Chromium  # noqa: E402

CHECK_DIR = sys.argv[1] if len(sys.argv) > 1 else None
# The page sets both time-outs to 1 s: every transfer ends within 2 s of its start.
TIMEOUTS_SECONDS = 2.0
SLACK_SECONDS = 1.5


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.stop = threading.Event()
        self.started = {}  # path and probe -> when its request came


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=CHECK_DIR, **kwargs)

    def log_message(self, *args):
        pass

    def answer(self, code, body, length=None):
        try:
            self.send_response(code)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body) if length is None else length))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            # The client gave up first (a time-out, the size cap): its result says so already.
            self.close_connection = True

    def do_GET(self):
        self.server.started[self.headers.get("X-Probe", self.path)] = time.monotonic()
        path = self.path.split("?")[0]
        if path == "/echo":
            self.answer(200, ("GET %s %s" % (self.path, self.headers.get("X-Probe"))).encode())
        elif path == "/status/500":
            self.answer(500, b"broken")
        elif path == "/stall":
            self.server.stop.wait(10)  # never answers while the test runs
        elif path == "/trickle":
            self.send_response(200)
            # Sniffing the type would hold the headers back until 512 bytes had come.
            self.send_header("Content-Type", "application/json")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.send_header("Content-Length", "1000")
            self.end_headers()
            for _ in range(40):  # a byte every 0.3 s keeps the read time-out from firing
                if self.server.stop.wait(0.3):
                    break
                try:
                    self.wfile.write(b"x")
                    self.wfile.flush()
                except OSError:
                    break
        elif path == "/big":
            self.answer(200, b"y" * (256 * 1024))
        elif path == "/late":
            time.sleep(2.5)
            self.answer(200, b"too late")
        elif path == "/slow":
            time.sleep(0.6)
            self.answer(200, b"slow")
        else:
            super().do_GET()

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode()
        self.answer(200, ("POST %s %s %s" % (self.path, self.headers.get("X-Probe"), body)).encode())


class HttpClientPageTest(unittest.TestCase):
    def test_every_request_ends_once_with_its_outcome(self):
        server = Server()
        threading.Thread(target=server.serve_forever, daemon=True).start()
        browser = Chromium()
        try:
            browser.open("http://127.0.0.1:%d/index.html" % server.server_address[1])
            expected = browser.wait_for("return Module.expected;", 30, "the checks to start")
            browser.wait_for("return Object.keys(Module.results).length >= %d;" % expected, 30,
                             "every result")
            time.sleep(TIMEOUTS_SECONDS)  # a second result, or the late answer, would come by now
            results = browser.run("return Module.results;")
            self.assertEqual(browser.run("return Module.errors;"), [])
            order = browser.run("return Module.order;")
        finally:
            browser.close()
            server.stop.set()
            server.shutdown()
            server.server_close()

        for name, answers in results.items():
            self.assertEqual(len(answers), 1, "%s ended %d times" % (name, len(answers)))
        r = {name: answers[0] for name, answers in results.items()}
        cases = [
            # name, completed, code, body starts with
            ("get", True, 200, "GET /echo?x=1 get"),
            ("post", True, 200, "POST /echo post a body"),
            ("status", True, 500, "broken"),
            ("queuedSlow", True, 200, "slow"),
            ("queuedNext", True, 200, "GET /echo?after=slow queuedNext"),
        ]
        for name, completed, code, body in cases:
            with self.subTest(name):
                self.assertEqual(r[name]["succeed"], completed, r[name])
                self.assertEqual(r[name]["code"], code, r[name])
                self.assertTrue(r[name]["body"].startswith(body), r[name])
        failures = [("stall", "not connected within 1 s"),
                    ("late", "not connected within 1 s"),
                    ("trickle", "no whole answer within 2 s"),
                    ("big", "response larger than 65536 bytes")]
        for name, error in failures:
            with self.subTest(name):
                self.assertFalse(r[name]["succeed"], r[name])
                self.assertEqual(r[name]["bytes"], 0, r[name])
                self.assertIn(error, r[name]["error"])
                self.assertLess(r[name]["seconds"], TIMEOUTS_SECONDS + SLACK_SECONDS, r[name])
        # One at a time: the queued second was sent only after the slow first had answered.
        self.assertLess(order.index("queuedSlow"), order.index("queuedNext"))
        self.assertGreater(server.started["queuedNext"] - server.started["queuedSlow"], 0.5)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
