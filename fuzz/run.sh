#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/, seeds each corpus from
# the generated data in build/bin (copied, never committed) and the small
# hand-made seeds in fuzz/seeds/, then runs every target for a bounded time.
# Fails when any target finds a crash; the input is kept in build-fuzz/crashes/.
#   fuzz/run.sh [seconds-per-target] [target...]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
seconds=${1:-60}
[[ $# -gt 0 ]] && shift
# Absolute: the targets work in a folder of their own.
out=$top/build-fuzz

# Each target: its longest input (a little past what the reader takes, so the
# cut is tried too) and the files in build/bin its corpus starts from. The
# build generates no score, settings, trace or options file (they are there
# only after a game was run in build/bin): fuzz/seeds/ has those.
declare -A max_len=(
  [ord]=307300 [palette]=1100 [effect]=100600 [midi]=65536 [bitmap]=262144 [stage_map]=40100
  [map_sums]=128 [trace]=100200 [score]=3300 [settings]=256 [options]=4096 [identity]=512
  [font]=0)
declare -A seeds=(
  [ord]="*.ord *.ORD" [palette]="*.pal" [effect]="*.wav" [midi]="*.mid" [bitmap]="*.bmp" [stage_map]="*.map"
  [map_sums]="zubst.dat" [trace]="*.trs" [score]="score.dat" [settings]="settei.dat" [options]="quillmere.ini"
  [identity]="" [font]="")
all=(ord palette effect midi bitmap stage_map map_sums trace score settings options identity font)
[[ $# -gt 0 ]] && all=("$@")

# Fonts are seeded from the machine's own files, never committed: small
# TrueType and CFF fonts where installed, else the Japanese font the launcher
# uses (some MiB: slow runs). Its longest input is the largest seed's size.
font_seeds=()
for f in /usr/share/fonts/truetype/noto/NotoMono-Regular.ttf /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf \
         /usr/share/fonts/opentype/urw-base35/D050000L.otf; do
  if [[ -f $f ]]; then font_seeds+=("$f"); fi
done
if [[ ${#font_seeds[@]} -eq 0 ]]; then
  for f in /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf; do
    if [[ -f $f ]]; then font_seeds+=("$f"); break; fi
  done
fi
for f in "${font_seeds[@]}"; do
  size=$(stat -c %s "$f")
  if (( size + 4096 > max_len[font] )); then max_len[font]=$((size + 4096)); fi
done
if (( max_len[font] == 0 )); then max_len[font]=65536; fi

if [[ ! -f $out/build.ninja ]]; then
  cmake -S . -B $out -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQM_FUZZ=ON
fi
cmake --build $out --target fuzz_targets --parallel "$(nproc)"

# The targets write their inputs to files: a memory-backed folder is far faster.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
mkdir -p $out/crashes
failed=()
for t in "${all[@]}"; do
  [[ -v "max_len[$t]" ]] || { echo "no fuzz target '$t'" >&2; exit 2; }
  corpus=$out/corpus/$t
  mkdir -p "$corpus"
  read -ra patterns <<< "${seeds[$t]}"
  extra=()
  [[ $t == font ]] && extra=("${font_seeds[@]}")
  for p in "${patterns[@]/#/build/bin/}" "fuzz/seeds/$t/*" "${extra[@]}"; do
    for f in $p; do
      if [[ -f $f && ! -e $corpus/$(basename "$f") ]]; then cp "$f" "$corpus/"; fi
    done
  done
  echo "== $t: $seconds s"
  if ! "$out/fuzz/${t}_fuzz" "$corpus" -max_total_time="$seconds" -max_len="${max_len[$t]}" \
       -rss_limit_mb=2048 -timeout=30 -artifact_prefix="$out/crashes/$t-" -print_final_stats=1 \
       > "$out/$t.log" 2>&1; then
    failed+=("$t")
    tail -n 60 "$out/$t.log"
  else
    grep -E '^#[0-9]+[[:space:]]+DONE' "$out/$t.log" || true
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz targets that crashed: ${failed[*]} (inputs in $out/crashes/)" >&2
  exit 1
fi
