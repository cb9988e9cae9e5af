# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The build of the Python package by setuptools (pyproject.toml): the extension is the CMake
target tessavar_python, and the package is what `cmake --install --component Python` puts
together, so pip's package holds exactly the files of the Debian package python3-tessavar."""

import os
import re
import shutil
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent
# Where python/CMakeLists.txt installs the package under the prefix.
INSTALLED_PACKAGE = Path("lib/python3/dist-packages/tessavar")


def project_version():
    """The version of the CMake project, the one place it is written."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(tessavar\s+VERSION\s+([0-9.]+)", text)
    if not match:
        sys.exit("setup.py: no project(tessavar VERSION ...) in CMakeLists.txt")
    return match.group(1)


def parallel_jobs(requested):
    """build_ext -j, else CMake's own CMAKE_BUILD_PARALLEL_LEVEL, else the CPUs this process may
    use."""
    jobs = requested or os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL")
    if not jobs:
        return len(os.sched_getaffinity(0))
    if not str(jobs).isdigit() or int(jobs) < 1:
        sys.exit(f"setup.py: the number of compile jobs must be a whole number from 1, not "
                 f"'{jobs}'")
    return int(jobs)


class CMakeBuild(build_ext):
    """Configures the project with only the engine and the Python module (no window, program,
    tests or benchmarks), builds the module's target and installs its component into a staging
    prefix, from which the package goes into the wheel."""

    def build_extension(self, ext):
        if self.inplace or getattr(self, "editable_mode", False):
            sys.exit("setup.py: the module is built by CMake; for a build in the source tree "
                     "use `cmake --preset release` (PYTHONPATH=build/python), not an editable "
                     "install")
        build_dir = Path(self.build_temp).resolve() / "cmake"
        stage = Path(self.build_temp).resolve() / "stage"
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build_dir),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DTESSAVAR_BUILD_PYTHON=ON",
            "-DTESSAVAR_BUILD_WINDOW=OFF",
            "-DTESSAVAR_BUILD_CLI=OFF",
            "-DTESSAVAR_BUILD_BENCHMARKS=OFF",
            "-DBUILD_TESTING=OFF",
            # The interpreter running the build (a virtual environment's) is the one the module
            # is for.
            f"-DTESSAVAR_PYTHON={sys.executable}",
        ]
        try:
            import pybind11
            configure.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
        except ImportError:
            pass  # CMake looks for pybind11-dev's configuration itself.
        configure += os.environ.get("CMAKE_ARGS", "").split()
        self.spawn(configure)
        self.spawn(["cmake", "--build", str(build_dir), "--target", "tessavar_python",
                    "--parallel", str(parallel_jobs(self.parallel))])
        shutil.rmtree(stage, ignore_errors=True)
        self.spawn(["cmake", "--install", str(build_dir), "--component", "Python", "--strip",
                    "--prefix", str(stage)])
        package = stage / INSTALLED_PACKAGE
        module = Path(self.get_ext_fullpath(ext.name))
        if not (package / module.name).is_file():
            sys.exit(f"setup.py: the CMake install gave no {package / module.name}")
        target = module.parent
        shutil.rmtree(target, ignore_errors=True)
        shutil.copytree(package, target)


setup(
    version=project_version(),
    packages=[],
    ext_modules=[Extension("tessavar._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    # setuptools' own build folders beside CMake's build/ of the presets, not inside it.
    options={"build": {"build_base": "build-python"}},
    zip_safe=False,
)
