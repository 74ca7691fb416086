# The checks' bookkeeping, sourced by the package checks (check-package.sh,
# check-windows-package.sh); checks_name names them in every line ("package").
passed=0
failed=0
check() { # check NAME COMMAND...: runs the command quietly, its output shown only when it fails
  local name=$1 out
  shift
  if out=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "$checks_name check passed: $name"
  else
    failed=$((failed + 1))
    echo "$checks_name check FAILED: $name"
    [ -n "$out" ] && echo "$out" | sed 's/^/    /'
  fi
}
finish() { # the closing line; the exit status is 1 when any check failed
  echo "$checks_name checks: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}
