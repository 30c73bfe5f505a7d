#!/bin/sh
# CTest's command for one case of a test program:
#   test_case.sh <results folder> <program> <Suite.Case> [arguments...]
# Reports the verdict the case's batch, started by the same CTest process,
# left in the results folder (see cmake/OxlinTestDiscovery.cmake); without
# one, runs the case alone. Only shell built-ins on the way: a process start
# is the dearest part of a test this short.
verdict="$1/$PPID/$3"
if [ -f "$verdict" ]; then
  read -r status <"$verdict"
  echo "$3: $status in its suite's batch run"
  case $status in
    passed) exit 0 ;;
    skipped) echo "[  SKIPPED ] $3"; exit 0 ;;
  esac
  while IFS= read -r line; do printf '%s\n' "$line"; done <"$verdict"
  echo "[  FAILED  ] $3"
  exit 1
fi
program=$2
name=$3
shift 3
exec "$program" "--gtest_filter=$name" --gtest_also_run_disabled_tests "$@"
