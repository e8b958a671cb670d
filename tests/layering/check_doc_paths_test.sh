#!/usr/bin/env bash
# The documentation-path check passes the repository's own pages, and in a small tree of its own
# catches each kind of dead reference while it lets build output, run-time paths and patterns be.
set -uo pipefail
source_root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

if out="$("$source_root/scripts/check-doc-paths" "$source_root" 2>&1)"; then
  echo "ok: the repository's pages name only paths it has"
else
  echo "FAIL: the repository's pages name paths it does not have:"
  echo "$out"
  status=1
fi

# A tree with a few real paths and a README that names them.
tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/docs" "$tree/app/core/router" "$tree/tools/fake_service"
touch "$tree/scripts/test" "$tree/app/core/router/route_names.h" "$tree/docs/testing.md"
readme='Run `scripts/test`; names in `app/core/router/route_names.h`, widgets in `core/router`.
See [testing](docs/testing.md) and `build/tests/core_tests`, `data/app.so`, ":/fonts",
`tests/features/<feature>`, `app/core/{router,theme}` and `scripts/test -R core_tests`.
```sh
`scripts/not-a-reference`   # inside a fenced block
```'

case_of() {  # name, line appended to the README, expected exit (0 or 1), text the report must hold
  local name="$1" line="$2" expected="$3" named="$4"
  printf '%s\n%s\n' "$readme" "$line" >"$tree/README.md"
  local out code
  out="$("$source_root/scripts/check-doc-paths" "$tree" 2>&1)"
  code=$?
  if [[ $code -ne $expected ]] || { [[ -n "$named" ]] && ! grep -qF "$named" <<<"$out"; }; then
    echo "FAIL: $name: exit $code (wanted $expected), output: $out"
    status=1
  else
    echo "ok: $name"
  fi
}

case_of "paths that exist, and what is not a path" '' 0 ''
case_of "a missing file in backticks" 'Also `scripts/gone`.' 1 'README.md names scripts/gone'
case_of "a missing include path under app" 'Also `core/router/gone.h`.' 1 'names core/router/gone.h'
case_of "a missing link" 'Read [on](docs/gone.md).' 1 'names docs/gone.md'
case_of "a link with an anchor" 'Read [on](docs/testing.md#the-look-check).' 0 ''
case_of "a missing folder with a trailing slash" 'Under `tools/gone/`.' 1 'names tools/gone'
case_of "a command whose program is missing" 'Run `scripts/gone --fix`.' 1 'names scripts/gone'
exit $status
