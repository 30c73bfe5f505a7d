#!/usr/bin/env python3
"""Tests of check_build_flags.py over compiles written here."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_build_flags  # noqa: E402

SOURCE = Path("/src")
BUILD = SOURCE / "build" / "asan"
SANITIZED = "-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
WARNED = "-Wall -Wextra -Werror"
PCH = f"-Xclang -include-pch -Xclang {BUILD}/platform/CMakeFiles/oxlin_test_pch.dir/cmake_pch.hxx.pch"


def compile_of(file, output, flags):
    return {"directory": str(BUILD), "file": str(SOURCE / file), "output": output,
            "command": f"/usr/bin/clang++ {flags} -o {output} -c {SOURCE / file}"}


TEST_SOURCE = ("game/flight/tests/air_data_test.cpp", "game/flight/CMakeFiles/flight_tests.dir/tests/air_data_test.cpp.o")
MODULE_SOURCE = ("game/flight/air_data.cpp", "game/flight/CMakeFiles/flight.dir/air_data.cpp.o")
UNITY_TEST_BATCH = ("build/asan/game/flight/CMakeFiles/flight_tests.dir/Unity/unity_0_cxx.cxx",
                    "game/flight/CMakeFiles/flight_tests.dir/Unity/unity_0_cxx.cxx.o")
UNITY_MODULE_BATCH = ("build/asan/game/flight/CMakeFiles/flight.dir/Unity/unity_3_cxx.cxx",
                      "game/flight/CMakeFiles/flight.dir/Unity/unity_3_cxx.cxx.o")
# A module's test support sits beside tests/, not in it: it keeps the module's level.
SUPPORT_SOURCE = ("game/flight/testing/test_plane.cpp", "game/flight/CMakeFiles/flight_testing.dir/testing/test_plane.cpp.o")


class SanitizerBuild(unittest.TestCase):
    CASES = [
        # (what, source, flags, the faults wanted)
        ("test source as wanted", TEST_SOURCE, f"-g -O1 {SANITIZED} {WARNED} -O0 {PCH}", []),
        ("test source optimised", TEST_SOURCE, f"-g -O1 {SANITIZED} {WARNED} {PCH}", ["test source at -O1, not -O0"]),
        ("test source without the shared header", TEST_SOURCE, f"-g -O1 {SANITIZED} {WARNED} -O0",
         ["does not reuse the shared precompiled header"]),
        ("test source without UBSan's stop", TEST_SOURCE, f"-g -O1 -fsanitize=address,undefined {WARNED} -O0 {PCH}",
         ["no -fno-sanitize-recover=undefined"]),
        ("module as wanted", MODULE_SOURCE, f"-g -O1 {SANITIZED} {WARNED}", []),
        ("module unoptimised", MODULE_SOURCE, f"-g -O1 {SANITIZED} {WARNED} -O0",
         ["compiled unoptimised (-O0) in the sanitizer build"]),
        ("module without sanitizers", MODULE_SOURCE, f"-g -O1 {WARNED}",
         ["no -fsanitize=address,undefined", "no -fno-sanitize-recover=undefined"]),
        ("module without -Werror", MODULE_SOURCE, f"-g -O1 {SANITIZED} -Wall -Wextra", ["no -Werror"]),
        ("test support unoptimised", SUPPORT_SOURCE, f"-g -O1 {SANITIZED} {WARNED} -O0",
         ["compiled unoptimised (-O0) in the sanitizer build"]),
        # A unity batch holds the project's sources: it is checked as them.
        ("test batch as wanted", UNITY_TEST_BATCH, f"-g -O1 {SANITIZED} {WARNED} -O0 {PCH}", []),
        ("test batch optimised", UNITY_TEST_BATCH, f"-g -O1 {SANITIZED} {WARNED} {PCH}",
         ["test source at -O1, not -O0"]),
        ("module batch without -Werror", UNITY_MODULE_BATCH, f"-g -O1 {SANITIZED} -Wall -Wextra", ["no -Werror"]),
        ("module batch unoptimised", UNITY_MODULE_BATCH, f"-g -O1 {SANITIZED} {WARNED} -O0",
         ["compiled unoptimised (-O0) in the sanitizer build"]),
    ]

    def test_cases(self):
        for what, (file, output), flags, wanted in self.CASES:
            with self.subTest(what):
                faults = check_build_flags.faults_of(compile_of(file, output, flags), SOURCE, BUILD, sanitize=True,
                                                     config="Debug", pch=True)
                self.assertEqual(faults, wanted)

    def test_sources_the_build_writes_are_not_checked(self):
        written = compile_of("build/asan/oxlin_test_pch.cpp", "oxlin_test_pch.cpp.o", "-O0")
        self.assertEqual(check_build_flags.check([written], SOURCE, BUILD, True, "Debug", True), [])


class GccBuild(unittest.TestCase):
    CASES = [
        ("test source at -Og", TEST_SOURCE, f"-O2 -g -DNDEBUG {WARNED} -Og -include {BUILD}/x/cmake_pch.hxx", True, []),
        ("test source at -O2", TEST_SOURCE, f"-O2 -g -DNDEBUG {WARNED} -include {BUILD}/x/cmake_pch.hxx", True,
         ["test source at -O2, not -Og"]),
        ("no precompiled header asked", TEST_SOURCE, f"-O2 -g -DNDEBUG {WARNED} -Og", False, []),
        ("module at -O2 without sanitizers", MODULE_SOURCE, f"-O2 -g -DNDEBUG {WARNED}", True, []),
    ]

    def test_cases(self):
        for what, (file, output), flags, pch, wanted in self.CASES:
            with self.subTest(what):
                faults = check_build_flags.faults_of(compile_of(file, output, flags), SOURCE, BUILD, sanitize=False,
                                                     config="RelWithDebInfo", pch=pch)
                self.assertEqual(faults, wanted)


if __name__ == "__main__":
    unittest.main()
