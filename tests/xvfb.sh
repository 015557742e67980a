# SPDX-License-Identifier: MIT
# Sourced by the real-window tests and the start-up benchmark: a private Xvfb display, the program
# started on it, and a few looks at its window.
set -euo pipefail

work=$(mktemp -d)
pids=()
# What the program remembers between runs stays in this run's own folder.
export XDG_CONFIG_HOME="$work/config"
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells us which; -noreset keeps it from
# restarting, and refusing connections, each time its last client leaves.
# start_xvfb [SCREEN [XVFB OPTIONS...]]
start_xvfb() {
  local screen=${1:-1280x1024x24}
  shift || true
  exec {display_fd}>"$work/display"
  Xvfb -displayfd "$display_fd" -screen 0 "$screen" -nolisten tcp -noreset "$@" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# start_program PROGRAM [ARGS...]: starts it and sets $window to its window's id.
start_program() {
  "$@" >"$work/app.log" 2>&1 &
  app=$!
  pids+=("$app")
  window=
  for _ in $(seq 150); do
    window=$(xdotool search --name '^Vexlo by Ondrel$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || { cat "$work/app.log"; fail "the program ended early"; }
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled 'Vexlo by Ondrel' appeared"
  sleep 0.5 # let the first frame be painted
}

stop_program() {
  kill "$app"
  wait "$app" 2>/dev/null || true
}

fail() {
  echo "FAIL: $*"
  exit 1
}

# expect_form WIDTHxHEIGHT [X Y]: the window's title, and the form's region
# in it: at the left, under the menu bar, its size exactly the form's. Sets
# form_x and form_y, the form's place in the window; X Y is where the
# window's corner should be, within a pixel.
expect_form() {
  local title width height x y
  title=$(xdotool getwindowname "$window")
  read -r width height x y < <(xwininfo -id "$window" |
    awk '/Width:/{w=$2} /Height:/{h=$2} /Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print w, h, x, y}')
  form_x=0
  form_y=$((height - ${1#*x}))
  echo "title: $title, window ${width}x${height} at $x,$y, the form at $form_x,$form_y"
  [ "$title" = "Vexlo by Ondrel" ] || fail "wrong title"
  (( width >= ${1%x*} && form_y > 0 && form_y < 80 )) || fail "no room for a form of $1 under a menu bar"
  if [ -n "${2:-}" ]; then
    (( x - $2 <= 1 && $2 - x <= 1 && y - $3 <= 1 && $3 - y <= 1 )) || fail "expected the window at $2,$3"
  fi
  form_size=$1
}

# form_showing FILE X Y COLOUR: the form's region, cut from the window, once
# the pixel at X,Y of the form has the colour.
form_showing() {
  screenshot_showing "$1" "$2" "$3" "$4" "${form_size}+${form_x}+${form_y}"
}

# screenshot_showing FILE X Y COLOUR [GEOMETRY]: screenshots, cut to
# GEOMETRY where it is given, until the pixel at X,Y has the colour, so that
# a slow first paint is waited for rather than misread.
screenshot_showing() {
  local colour=
  for _ in $(seq 50); do
    import -window "$window" "$1"
    [ -z "${5:-}" ] || convert "$1" -crop "$5" +repage "$1"
    colour=$(convert "$1" -format "%[pixel:p{$2,$3}]" info:)
    [ "$colour" = "$4" ] && break
    sleep 0.2
  done
  echo "screenshot: $1; pixel $2,$3: $colour"
  [ "$colour" = "$4" ] || fail "expected $4"
}
