"""The include-graph check on small trees: what it names as pointing the wrong way and what it leaves alone."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../scripts/include-graph.py")


def check(files):
    """Writes `files` (path -> text) into a fresh tree and runs the check on it."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        run = subprocess.run([sys.executable, SCRIPT, "--check", root], capture_output=True, text=True)
        return run.returncode, run.stdout


class IncludeGraphCheck(unittest.TestCase):
    def test_upward_includes_are_named_with_their_lines(self):
        cases = [
            ("logic into the monitor",
             {"monitor/ports.h": "", "speech/player.h": '#pragma once\n#include "monitor/ports.h"\n'},
             "speech -> monitor:\n    speech/player.h:2\n"),
            ("a tool window into the main view",
             {"monitor/ui/view.h": "", "zone/ui/guide.cpp": '#include "monitor/ui/view.h"\n'},
             "zone/ui -> monitor/ui:\n    zone/ui/guide.cpp:1\n"),
            ("the platform into anything",
             {"engine/engine.h": "", "platform/screen.cpp": '#include "engine/engine.h"\n'},
             "platform -> engine:\n    platform/screen.cpp:1\n"),
            ("a folder the table does not know",
             {"platform/pump.h": "", "newfolder/thing.cpp": '#include "platform/pump.h"\n'},
             "newfolder -> platform (newfolder has no place in the table):\n"),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                code, out = check(files)
                self.assertEqual(code, 1)
                self.assertIn(expected, out)

    def test_allowed_includes_pass(self):
        code, out = check({
            "platform/pump.h": "",
            "speech/channel.h": '#include "platform/pump.h"\n',
            "monitor/cycle.h": '#include "speech/channel.h"\n#include "platform/pump.h"\n',
            # Beside the including file, and the folder's own logic from its windows.
            "monitor/cycle.cpp": '#include "cycle.h"\n',
            "monitor/ui/view.cpp": '#include "monitor/cycle.h"\n#include <QWidget>\n',
            # Generated headers are in no folder of the tree.
            "update/client.cpp": '#include "program_version.h"\n',
            # Tests use every layer.
            "tests/monitor/cycle_test.cpp": '#include "monitor/cycle.h"\n',
        })
        self.assertEqual((code, out), (0, ""))

    def test_a_build_tree_inside_the_checkout_is_not_read(self):
        code, out = check({
            "monitor/ports.h": "",
            "build-test/CMakeCache.txt": "",
            "build-test/speech/moc_player.cpp": '#include "monitor/ports.h"\n',
        })
        self.assertEqual((code, out), (0, ""))


if __name__ == "__main__":
    unittest.main()
