#!/usr/bin/env python3
"""Checks every compile of a configured build (its compile_commands.json)
against the project's rules, so no module's CMakeLists loses a check or the
build's cost cuts by accident:

  - project sources compile with -Wall -Wextra -Werror;
  - in a sanitizer build every project source compiles with AddressSanitizer
    and UBSan, UBSan stopping at the first fault;
  - test-program sources (tests/*.cpp) reuse the shared precompiled header
    when the build has one, and compile at the test level (-O0 in the
    sanitizer build, -Og in RelWithDebInfo);
  - in a sanitizer build the rest (modules, test support, fuzz targets)
    compiles optimised: the tests' and fuzzers' time goes there.

A unity build's batch files (CMakeFiles/<target>.dir/Unity/unity_N_cxx.cxx)
are written by the build but hold the project's sources: they are checked as
the sources of their target.

    check_build_flags.py --build DIR --source DIR --config CONFIG
                         [--sanitize] [--precompiled-headers]
"""

import argparse
import json
import re
import shlex
import sys
from pathlib import Path

WARNINGS = ("-Wall", "-Wextra", "-Werror")
SANITIZERS = ("-fsanitize=address,undefined", "-fno-sanitize-recover=undefined")
TEST_LEVELS = {"Debug": "-O0", "RelWithDebInfo": "-Og"}
UNITY_BATCH = re.compile(r"unity_\d+_cxx\.cxx")


def optimisation(args):
    """The -O flag that wins: the last one."""
    levels = [a for a in args if a.startswith("-O")]
    return levels[-1] if levels else "-O0"


def uses_shared_pch(args):
    return any(a.endswith("cmake_pch.hxx.pch") or a.endswith("cmake_pch.hxx.gch") or a.endswith("cmake_pch.hxx")
               for a in args)


def is_unity_batch(path):
    return path.parent.name == "Unity" and UNITY_BATCH.fullmatch(path.name) is not None


def is_test_program_source(path, output):
    return path.parent.name in ("tests", "Unity") and "_tests.dir/" in output


def is_project_source(path, source, build):
    if not path.is_relative_to(source):
        return False
    if path.is_relative_to(build):
        return is_unity_batch(path)
    return path.suffix in (".cpp", ".cc", ".c")


def faults_of(entry, source, build, sanitize, config, pch):
    """What is wrong with one compile, as short texts (none: it is right).
    Sources the build writes itself are not the project's."""
    path = Path(entry["file"])
    if not is_project_source(path, source, build):
        return []
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    output = entry.get("output") or (args[args.index("-o") + 1] if "-o" in args else "")
    faults = [f"no {w}" for w in WARNINGS if w not in args]
    if sanitize:
        faults += [f"no {s}" for s in SANITIZERS if s not in args]
    level = optimisation(args)
    if is_test_program_source(path, output):
        if pch and not uses_shared_pch(args):
            faults.append("does not reuse the shared precompiled header")
        wanted = TEST_LEVELS.get(config) if sanitize or config != "Debug" else None
        if wanted and level != wanted:
            faults.append(f"test source at {level}, not {wanted}")
    elif sanitize and level == "-O0":
        faults.append("compiled unoptimised (-O0) in the sanitizer build")
    return faults


def check(entries, source, build, sanitize, config, pch):
    report = []
    for entry in entries:
        for fault in faults_of(entry, source, build, sanitize, config, pch):
            report.append(f"{Path(entry['file']).relative_to(source)}: {fault}")
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--sanitize", action="store_true")
    parser.add_argument("--precompiled-headers", action="store_true")
    args = parser.parse_args()
    commands = Path(args.build) / "compile_commands.json"
    try:
        entries = json.loads(commands.read_text())
    except (OSError, ValueError) as error:
        print(f"check_build_flags: cannot read {commands}: {error}", file=sys.stderr)
        return 2
    if not isinstance(entries, list):
        print(f"check_build_flags: {commands} holds no list of compiles", file=sys.stderr)
        return 2
    report = check(entries, Path(args.source).resolve(), Path(args.build).resolve(), args.sanitize, args.config, args.precompiled_headers)
    for line in report:
        print(line)
    if report:
        print(f"check_build_flags: {len(report)} faults in {commands}", file=sys.stderr)
        return 1
    print(f"check_build_flags: {len(entries)} compiles as the rules want")
    return 0


if __name__ == "__main__":
    sys.exit(main())
