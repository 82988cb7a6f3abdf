#!/usr/bin/env python3
"""Plants one forbidden include at a time into a copy of a clean fixture tree and checks that
tools/check_layers.py fails on it, naming the file and line; the clean tree passes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "check_layers.py")
FIXTURE = os.path.join(HERE, "layers_fixture")

# (file to create or extend, include to plant, text the failure must carry)
CASES = [
    ("platform/engine2.h", "core/Helper.h", "the engine layer includes only platform/"),
    ("core/Helper2.h", "economy/Money.h", "core/ includes only core/ and platform/"),
    ("economy/Money2.h", "economy/hud/MoneyBar.h", "a model or runtime file includes a view"),
    ("economy/Money3.h", "ui/Panel.h", "a model or runtime file includes a view"),
    ("passages/Passage2.h", "platform/ui/text.h", "a model or runtime file includes a view"),
    ("economy/hud/Bar2.h", "app/Wiring.h", "nothing includes app/ but app/ itself"),
    ("economy/Money4.h", "passages/Passage.h", "economy/ -> passages/ is not an allowed folder edge"),
]


def run(src, allow):
    return subprocess.run([sys.executable, TOOL, "--src", src, "--allow", allow, "--quiet"],
                          capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.src = os.path.join(self.tmp, "src")
        shutil.copytree(os.path.join(FIXTURE, "src"), self.src)
        self.allow = os.path.join(FIXTURE, "allow.txt")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_clean_tree_passes(self):
        r = run(self.src, self.allow)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_each_rule_fires_on_a_planted_include(self):
        for path, include, message in CASES:
            with self.subTest(path=path, include=include):
                planted = os.path.join(self.src, path)
                with open(planted, "w", encoding="utf-8") as f:
                    f.write(f'// planted\n#pragma once\n#include "{include}"\n')
                try:
                    r = run(self.src, self.allow)
                finally:
                    os.remove(planted)
                self.assertEqual(r.returncode, 1)
                self.assertIn(f"{path}:3: includes \"{include}\": {message}", r.stderr)

    def test_view_exception_and_contract_need_a_reason(self):
        bad = os.path.join(self.tmp, "allow.txt")
        with open(bad, "w", encoding="utf-8") as f:
            f.write("view economy/Money.h\n")
        r = run(self.src, bad)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("needs a reason", r.stderr + r.stdout)

    def test_listed_view_exception_passes(self):
        allow = os.path.join(self.tmp, "allow.txt")
        shutil.copy(self.allow, allow)
        with open(allow, "a", encoding="utf-8") as f:
            f.write("view economy/Money2.h  # a planted exception\n")
        with open(os.path.join(self.src, "economy/Money2.h"), "w", encoding="utf-8") as f:
            f.write('#pragma once\n#include "economy/hud/MoneyBar.h"\n')
        self.assertEqual(run(self.src, allow).returncode, 0)


if __name__ == "__main__":
    unittest.main()
