#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/), runs every build-bench/bin/*_bench,
# writes each benchmark's median wall-clock time to a JSON file and compares it with the
# accepted medians in bench/baseline.json: one line per benchmark with its ratio to the
# baseline, then the list of those more than 1.5x slower.
#
#   scripts/bench.sh [--filter REGEX] [--out FILE] [--baseline FILE] [--no-build] [--record]
#
#   --filter REGEX   only the benchmarks whose name matches (Google Benchmark's filter)
#   --out FILE       where the medians go (default build-bench/bench-results.json)
#   --baseline FILE  the medians to compare with (default bench/baseline.json)
#   --no-build       run what is built
#   --record         after the run, write its medians into the baseline (the others stay)
#
# Counters a benchmark sets (a ratio, a memory figure) are printed after the table with
# their baseline values and recorded beside the medians, but not compared.
#
# Exit status: 0 when no benchmark is more than 1.5x slower than its baseline, 1 when
# one is (or a benchmark failed), 2 for a bad command line or a failed build. Times are
# noisy on a busy machine: this is not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."

filter=""
out=build-bench/bench-results.json
baseline=bench/baseline.json
build=1
record=0
while [ $# -gt 0 ]; do
  case $1 in
  --filter) filter=${2:?--filter needs a value}; shift 2 ;;
  --filter=*) filter=${1#*=}; shift ;;
  --out) out=${2:?--out needs a file}; shift 2 ;;
  --out=*) out=${1#*=}; shift ;;
  --baseline) baseline=${2:?--baseline needs a file}; shift 2 ;;
  --baseline=*) baseline=${1#*=}; shift ;;
  --no-build) build=0; shift ;;
  --record) record=1; shift ;;
  -h | --help) sed -n '2,/^set -euo/p' "$0" | grep '^#' | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
command -v python3 >/dev/null || { echo "bench.sh: needs python3" >&2; exit 2; }

if [ "$build" -eq 1 ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DLUMORA_BENCH=ON "${launcher[@]}" >/dev/null || exit 2
  mapfile -t targets < <(ninja -C build-bench -t targets all | sed -n 's|^bin/\([A-Za-z0-9_]*_bench\): .*|\1|p' | sort -u)
  [ ${#targets[@]} -gt 0 ] || { echo "bench.sh: no benchmarks to build" >&2; exit 2; }
  cmake --build build-bench -j "$(nproc)" --target "${targets[@]}" || exit 2
fi

shopt -s nullglob
benches=(build-bench/bin/*_bench)
[ ${#benches[@]} -gt 0 ] || { echo "bench.sh: no build-bench/bin/*_bench; build them first" >&2; exit 2; }

raw=$(mktemp -d)
trap 'rm -rf "$raw"' EXIT
load=$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo 0)
failed=0
for b in "${benches[@]}"; do
  name=$(basename "$b")
  echo "running $name" >&2
  args=(--benchmark_repetitions=5 --benchmark_out="$raw/$name.json" --benchmark_out_format=json)
  [ -n "$filter" ] && args+=(--benchmark_filter="$filter")
  if ! QT_QPA_PLATFORM=offscreen "$b" "${args[@]}" >"$raw/$name.log" 2>&1; then
    echo "bench.sh: $name failed:" >&2
    tail -5 "$raw/$name.log" >&2
    failed=1
  fi
done
mkdir -p "$(dirname "$out")"

python3 - "$raw" "$out" "$baseline" "$(nproc)" "$load" "$record" <<'EOF' || failed=1
import datetime, glob, json, os, re, sys

raw, out, baseline_path, cores, load, record = sys.argv[1:7]
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

def base_name(run_name):
    # Repetitions and fixed iteration counts are how a benchmark is run, not what it measures.
    return re.sub(r"/(repeats|iterations):\d+", "", run_name)

# Google Benchmark's own fields; anything else on a run is a counter the benchmark set
# (a ratio, a memory figure), kept beside the times.
standard = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
            "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
            "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label"}
medians, counters, errors = {}, {}, []
for path in sorted(glob.glob(os.path.join(raw, "*.json"))):
    exe = os.path.basename(path)[: -len(".json")]
    with open(path) as f:
        try:
            data = json.load(f)
        except json.JSONDecodeError:
            errors.append(exe + " (no results)")
            continue
    single = {}
    for b in data.get("benchmarks", []):
        key = exe + "/" + base_name(b.get("run_name", b["name"]))
        if b.get("error_occurred"):
            errors.append(key + ": " + b.get("error_message", "failed"))
            continue
        if "real_time" not in b:  # a complexity fit, not a time
            continue
        ms = b["real_time"] * to_ms[b.get("time_unit", "ns")]
        extra = {k: v for k, v in b.items() if k not in standard and isinstance(v, (int, float))}
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median":
            medians[key] = round(ms, 4)
            for name, value in extra.items():
                counters[key + ":" + name] = round(value, 4)
        elif b.get("run_type") == "iteration":
            single.setdefault(key, []).append((ms, extra))
    for key, runs in single.items():  # a benchmark run once has no aggregates
        if key not in medians:
            runs.sort(key=lambda run: run[0])
            ms, extra = runs[len(runs) // 2]
            medians[key] = round(ms, 4)
            for name in extra:
                values = sorted(run[1][name] for run in runs if name in run[1])
                counters[key + ":" + name] = round(values[len(values) // 2], 4)

result = {
    "cores": int(cores),
    "load": float(load),
    "recorded": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ"),
    "unit": "ms, median wall-clock time of one operation",
    "medians": dict(sorted(medians.items())),
    "counters": dict(sorted(counters.items())),
}
with open(out, "w") as f:
    json.dump(result, f, indent=2)
    f.write("\n")

base, base_counters = {}, {}
if os.path.exists(baseline_path):
    with open(baseline_path) as f:
        b = json.load(f)
    base = b.get("medians", {})
    base_counters = b.get("counters", {})
    if b.get("cores") != int(cores):
        print(f"note: the baseline was recorded on {b.get('cores')} cores, this machine has {cores}")
else:
    print(f"note: no baseline at {baseline_path}")

slower = []
width = max([len(k) for k in medians] + [9])
print(f"{'benchmark':<{width}}  {'baseline':>10}  {'now':>10}  {'ratio':>6}")
for key, now in sorted(medians.items()):
    was = base.get(key)
    if was:
        ratio = now / was
        mark = "  SLOWER" if ratio > 1.5 else ""
        print(f"{key:<{width}}  {was:>10.2f}  {now:>10.2f}  {ratio:>6.2f}{mark}")
        if ratio > 1.5:
            slower.append((key, ratio))
    else:
        print(f"{key:<{width}}  {'-':>10}  {now:>10.2f}  {'new':>6}")
if counters:
    print("counters (medians; not compared):")
    for key, now in sorted(counters.items()):
        was = base_counters.get(key)
        print(f"{key:<{width}}  {was if was is not None else '-':>10}  {now:>10}")
missing = sorted(set(base) - set(medians))
if missing:
    print(f"{len(missing)} benchmarks of the baseline were not run this time")
print(f"medians written to {out} (load average {load} at the start, {cores} cores)")
for e in errors:
    print("failed: " + e)
if slower:
    print("More than 1.5x slower than the baseline:")
    for key, ratio in slower:
        print(f"  {key}  {ratio:.2f}x")
else:
    print("No benchmark is more than 1.5x slower than the baseline.")
if record == "1":
    # Benchmarks left out by --filter keep their accepted medians.
    recorded = dict(result, medians=dict(sorted({**base, **medians}.items())),
                    counters=dict(sorted({**base_counters, **counters}.items())))
    with open(baseline_path, "w") as f:
        json.dump(recorded, f, indent=2)
        f.write("\n")
    print(f"baseline written to {baseline_path}")
sys.exit(1 if slower or errors else 0)
EOF
exit "$failed"
