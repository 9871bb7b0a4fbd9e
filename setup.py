"""The build of the extension vaporin._vaporin for pip: the project's CMake,
configured for the layers the module needs, builds it; setuptools packs it
with the Python files of python/vaporin/. The metadata is in pyproject.toml.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def version():
    """The project's version in Python's form: 1.02 with the release letter
    b is 1.02b1, as the Debian packages' 1.02~b1."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    number = re.search(r"project\(Vaporin VERSION ([0-9.]+)", text).group(1)
    letter = re.search(r'set\(VAPORIN_RELEASE_LETTER "([a-z]*)"\)', text).group(1)
    return number + (letter + "1" if letter else "")


def layers_of(layer):
    """The layer and every layer it builds on, from layers.txt: the module's
    build configures these alone (no Qt, no tests)."""
    uses = {}
    for line in (ROOT / "layers.txt").read_text(encoding="utf-8").splitlines():
        match = re.match(r"^([a-z]+)( qt)?:(.*)$", line)
        if match:
            uses[match.group(1)] = match.group(3).split()
    needed, todo = set(), [layer]
    while todo:
        name = todo.pop()
        if name not in needed:
            needed.add(name)
            todo.extend(uses[name])
    return [name for name in uses if name in needed]


class CMakeBuild(build_ext):
    """Builds each extension as the CMake target of its last name."""

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(
            ["cmake", "-S", str(ROOT), "-B", str(build),
             "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
             "-DVAPORIN_LAYERS=" + ";".join(layers_of("python")),
             "-DVAPORIN_PYTHON=ON", "-DVAPORIN_BUILD_TESTS=OFF", "-DVAPORIN_BUILD_BENCH=OFF",
             "-DVAPORIN_PACKAGING=OFF", f"-DPython3_EXECUTABLE={sys.executable}"],
            check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        target = ext.name.rsplit(".", 1)[-1]
        subprocess.run(["cmake", "--build", str(build), "--target", target, "-j", jobs],
                       check=True)
        built = next((build / "python" / "package" / "vaporin").glob(target + ".*.so"))
        destination = pathlib.Path(self.get_ext_fullpath(ext.name))
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(built, destination)


setup(version=version(),
      ext_modules=[Extension("vaporin._vaporin", sources=[])],
      cmdclass={"build_ext": CMakeBuild})
