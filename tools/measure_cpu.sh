#!/usr/bin/env bash
# Measures what the real program costs on a machine without a graphics card:
# the launcher left alone, the title screen and stage 1 in play with the ship
# moving, each 10 s of CPU (all threads, from /proc) and the resident memory,
# beside LBreakout2 idling at its menu on the same X server and sound server
# in the same run. Prints a table with the ratios. A benchmark: it reports
# and always exits 0.
#
#   tools/measure_cpu.sh [--fullscreen] [--seconds N] [--display N] [--shots DIR]
#
# --shots DIR keeps a picture of the screen as each state is measured
# (ImageMagick's import), to see that the keys reached the state named.
#
# Runs under its own Xvfb with a PulseAudio null sink, both started here and
# ended by their process ids, with a private XDG_RUNTIME_DIR and HOME. The
# game runs from a copy of build/bin, so score and settings files there are
# left alone. Each program is ended by a WM_DELETE_WINDOW message, as a window
# manager closes a window.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

seconds=10
fullscreen=0
display=""
shots=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --fullscreen) fullscreen=1 ;;
    --seconds) seconds=$2; shift ;;
    --display) display=$2; shift ;;
    --shots) shots=$2; shift ;;
    *) echo "usage: tools/measure_cpu.sh [--fullscreen] [--seconds N] [--display N] [--shots DIR]" >&2; exit 0 ;;
  esac
  shift
done

note() { echo "measure: $*" >&2; }

bin=${QM_MEASURE_BIN:-$top/build/bin}
lbreakout=$(command -v lbreakout2 || echo /usr/games/lbreakout2)
for tool in Xvfb xdotool pulseaudio cc; do
  command -v "$tool" >/dev/null || { note "$tool is missing (see packages.txt); nothing measured"; exit 0; }
done
[[ -x "$bin/quillmere" ]] || { note "no $bin/quillmere: build first (./run build)"; exit 0; }

work=$(mktemp -d)
runtime="$work/runtime"
mkdir -p "$runtime" "$work/home"
chmod 700 "$runtime"
xvfb_pid="" pulse_pid="" game_pid=""

stop_pid() { # pid: TERM, then KILL if it lingers
  local pid=$1
  [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
}
cleanup() {
  stop_pid "$game_pid"
  stop_pid "$pulse_pid"
  stop_pid "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

# The X server, on the first free display from 81 on unless one was given.
if [[ -z "$display" ]]; then
  for n in $(seq 81 99); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    display=$n
    break
  done
fi
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do
  [[ -e /tmp/.X11-unix/X$display ]] && xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
kill -0 "$xvfb_pid" 2>/dev/null || { note "Xvfb did not start on :$display"; exit 0; }

# The sound server: one null sink, reached through a socket in our runtime folder.
export XDG_RUNTIME_DIR="$runtime" HOME="$work/home"
export PULSE_SERVER="unix:$runtime/pulse.sock" SDL_AUDIODRIVER=pulseaudio
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  -L "module-null-sink sink_name=measure_null" \
  -L "module-native-protocol-unix socket=$runtime/pulse.sock auth-anonymous=1" \
  >"$work/pulse.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 100); do [[ -S "$runtime/pulse.sock" ]] && break; sleep 0.1; done
[[ -S "$runtime/pulse.sock" ]] || note "PulseAudio did not start; measuring without sound"

cc -O2 -o "$work/wm_close" "$top/tools/wm_close.c" -lX11 || { note "cannot build tools/wm_close.c (libx11-dev)"; exit 0; }

hz=$(getconf CLK_TCK)
ticks() { # utime + stime of every thread of pid, in clock ticks
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }
  awk '{print $12 + $13}' <<<"$stat"
}
rss_mb() { awk '/^VmRSS:/ {printf "%.0f", $2 / 1024}' "/proc/$1/status" 2>/dev/null || echo 0; }
threads() { awk '/^Threads:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

shot() { # name: the screen now, when --shots asked for it
  [[ -n "$shots" ]] || return 0
  command -v import >/dev/null || { note "no import (imagemagick): no pictures"; return 0; }
  mkdir -p "$shots" && import -window root "$shots/$1.png" 2>/dev/null
}

# sample pid [name] -> "cpu% rss_mb threads xserver_cpu%" over $seconds
sample() {
  local pid=$1 t0 x0 w0 t1 x1 w1
  shot "${2:-}"
  t0=$(ticks "$pid"); x0=$(ticks "$xvfb_pid"); w0=$(date +%s%N)
  sleep "$seconds"
  t1=$(ticks "$pid"); x1=$(ticks "$xvfb_pid"); w1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" -v xa="$x0" -v xb="$x1" -v wa="$w0" -v wb="$w1" -v hz="$hz" \
      -v rss="$(rss_mb "$pid")" -v th="$(threads "$pid")" \
      'BEGIN { s = (wb - wa) / 1e9; printf "%.1f %s %s %.1f\n", 100 * (b - a) / hz / s, rss, th, 100 * (xb - xa) / hz / s }'
}

window_of() { # pid -> its visible window, waiting up to 20 s
  local w=""
  for _ in $(seq 200); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1)
    [[ -n "$w" ]] && break
    sleep 0.1
  done
  echo "$w"
}

press() { # a key held for a tenth of a second
  xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"
}

close_and_wait() { # pid window name
  "$work/wm_close" "$2"
  for _ in $(seq 150); do kill -0 "$1" 2>/dev/null || { wait "$1" 2>/dev/null; return 0; }; sleep 0.1; done
  note "$3 did not close within 15 s of WM_DELETE_WINDOW; ending it"
  stop_pid "$1"
}

declare -A result

# ---- Quillmere ----------------------------------------------------------------
game="$work/game"
cp -a "$bin" "$game"
rm -f "$game"/score.dat "$game"/settei.dat
(
  cd "$game" || exit 1
  [[ $fullscreen -eq 1 ]] || export QM_WINDOWED=1
  exec ./quillmere
) >"$work/game.log" 2>&1 &
game_pid=$!
win=$(window_of "$game_pid")
if [[ -z "$win" ]]; then
  note "Quillmere showed no window:"; cat "$work/game.log" >&2
else
  sleep 3
  result[launcher]=$(sample "$game_pid" launcher)
  xdotool windowfocus --sync "$win" 2>/dev/null
  press Return                     # the start button has the focus
  sleep 12                         # the introduction and the title's zoom
  result[title]=$(sample "$game_pid" title)
  press Down                       # the challenge game, the second row: stage 1
  sleep 0.3
  press Return
  sleep 6
  # The ship goes left and right while the play is measured.
  ( end=$((SECONDS + seconds + 1))
    while [[ $SECONDS -lt $end ]]; do
      xdotool keydown Left; sleep 0.6; xdotool keyup Left
      xdotool keydown Right; sleep 0.6; xdotool keyup Right
    done ) &
  mover=$!
  result[play]=$(sample "$game_pid" play)
  wait "$mover" 2>/dev/null
  close_and_wait "$game_pid" "$win" Quillmere
fi
game_pid=""

# ---- LBreakout2 at its menu ------------------------------------------------------
if [[ -x "$lbreakout" ]]; then
  # The peer runs as it comes: none of the settings that may be tried on Quillmere.
  env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION "$lbreakout" >"$work/lbreakout.log" 2>&1 &
  game_pid=$!
  win=$(window_of "$game_pid")
  if [[ -z "$win" ]]; then
    note "LBreakout2 showed no window"
  else
    sleep 3
    result[peer]=$(sample "$game_pid" lbreakout2)
    close_and_wait "$game_pid" "$win" LBreakout2
  fi
  game_pid=""
else
  note "lbreakout2 is not installed: no ratios"
fi

# ---- the table ------------------------------------------------------------------
field() { awk -v i="$2" '{print $i}' <<<"${result[$1]:-}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b + 0 == 0) print "-"; else printf "%.2f", a / b }'; }
met() { awk -v r="$1" -v t="$2" 'BEGIN { if (r == "-") print "-"; else print (r + 0 <= t + 0 ? "yes" : "no") }'; }

peer_cpu=$(field peer 1); peer_rss=$(field peer 2)
mode=$([[ $fullscreen -eq 1 ]] && echo "full screen" || echo "640x480 window")
echo
echo "Quillmere ($mode) beside LBreakout2's menu; Xvfb 1280x1024x24, PulseAudio null sink, ${seconds} s a state"
echo
echo "| state | CPU (% of a core) | RSS (MB) | threads | X server CPU | CPU ratio (target) | RSS ratio (target) |"
echo "|---|---|---|---|---|---|---|"
for state in launcher title play; do
  case $state in
    launcher) label="launcher, idle"; target=0.5 ;;
    title) label="title screen"; target=1 ;;
    play) label="stage 1 in play"; target=1 ;;
  esac
  if [[ -z "${result[$state]:-}" ]]; then echo "| $label | - | - | - | - | - | - |"; continue; fi
  c=$(field $state 1); r=$(field $state 2)
  cr=$(ratio "$c" "$peer_cpu"); rr=$(ratio "$r" "$peer_rss")
  echo "| $label | $c % | $r | $(field $state 3) | $(field $state 4) % | $cr (≤ $target: $(met "$cr" $target)) | $rr (≤ 1: $(met "$rr" 1)) |"
done
if [[ -n "${result[peer]:-}" ]]; then
  echo "| LBreakout2 menu | $peer_cpu % | $peer_rss | $(field peer 3) | $(field peer 4) % | 1 | 1 |"
fi
exit 0
