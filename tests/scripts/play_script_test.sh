#!/usr/bin/env bash
# scripts/play in a scratch copy of the checkout around a tiny stand-in game, on a machine
# that has none of the packages (package queries and installs are faked and written down):
# it installs only what the game needs, shows the compiler's messages when the game does not
# build, and once it builds, starts it with the arguments given.
#   usage: play_script_test.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
src=$1
work=$2
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/scripts" "$work/app" "$work/fake-bin"
cp "$src/scripts/play" "$src/scripts/install-packages" "$src"/scripts/packages-*.txt "$work/scripts/"
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(StandIn CXX)
add_executable(threerooms app/main.cpp)
set_target_properties(threerooms PROPERTIES RUNTIME_OUTPUT_DIRECTORY app)
CMAKE

# Nothing is installed; installing only writes down what was asked for.
installed="$work/installed.txt"
cat >"$work/fake-bin/dpkg-query" <<'SH'
#!/bin/sh
exit 1
SH
cat >"$work/fake-bin/apt-get" <<SH
#!/bin/sh
[ "\$1" = install ] && shift 3 && printf '%s\n' "\$@" >>"$installed"
exit 0
SH
cat >"$work/fake-bin/sudo" <<'SH'
#!/bin/sh
exec "$@"
SH
chmod +x "$work"/fake-bin/*
export PATH="$work/fake-bin:$PATH"

packages() { grep -v '^#' "$src/scripts/packages-$1.txt" | grep -v '^$' | sort; }

echo 'int main() { return undeclared_name; }' >"$work/app/main.cpp"
set +e
out=$("$work/scripts/play" 2>&1)
status=$?
set -e
[[ $status -ne 0 ]] || fail "a broken build exited 0"
grep -q "undeclared_name" <<<"$out" || fail "the compiler's message is not shown: $out"
grep -q "did not build" <<<"$out" || fail "play does not say the build failed: $out"

[[ "$(sort "$installed")" == "$(packages build)" ]] ||
  fail "play installed: $(tr '\n' ' ' <"$installed")"
for pkg in $(packages test); do
  ! grep -qx "$pkg" "$installed" || fail "play installed the test package $pkg"
done

printf '#include <cstdio>\nint main(int, char** argv) { std::puts(argv[1]); }\n' >"$work/app/main.cpp"
out=$("$work/scripts/play" --hello 2>&1) || fail "a good build did not start: $out"
[[ "$(tail -n 1 <<<"$out")" == "--hello" ]] || fail "the arguments did not reach the game: $out"

# The test script's lists: both.
: >"$installed"
"$work/scripts/install-packages" build test >/dev/null
[[ "$(sort "$installed")" == "$( (packages build; packages test) | sort)" ]] ||
  fail "build and test installed: $(tr '\n' ' ' <"$installed")"
if "$work/scripts/install-packages" tests 2>/dev/null; then fail "an unknown list was taken"; fi
echo "scripts/play: passed"
