"""Hides Python modules from this interpreter and the interpreters it starts (they inherit
PYTHONPATH): with this folder first on PYTHONPATH, every module named in NJ_HIDE_PYTHON_MODULES
(names separated by commas) and its submodules fail to import as if they were not installed.
tools/constrained_tests.sh runs the module's tests so, to test the path taken without them."""
import importlib.abc
import os
import sys

HIDDEN = {name.strip() for name in os.environ.get("NJ_HIDE_PYTHON_MODULES", "").split(",")
          if name.strip()}


class _Hidden(importlib.abc.MetaPathFinder):
    def find_spec(self, fullname, path=None, target=None):
        if fullname.split(".")[0] in HIDDEN:
            raise ModuleNotFoundError(f"No module named {fullname!r} (hidden)", name=fullname)
        return None


if HIDDEN:
    sys.meta_path.insert(0, _Hidden())
