#!/usr/bin/env bash
# The README's pictures of the study window, taken from the real program under a virtual display:
#   scripts/screenshot.sh BUILD_DIR OUT_DIR
# docs/study-window.png: the sample in Japanese, the tree tab at step 20 of the driver's run;
# docs/study-check.png: the README's first draft of a grammar, its problems underlined;
# docs/study-exercise.png: the README's exercise on the sets, a student's answer graded, the wrong
# entry selected;
# docs/study-proof.png: the sets tab, why $ is in FOLLOW(T') of the sample, its rules marked.
# Needs xvfb-run, xdotool and ImageMagick's import (scripts/dev.sh screenshot installs them).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)

shoot() {
  local picture=$1 clicks=$2
  shift 2
  cat >"$work/run.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
cd "$here"
XDG_CONFIG_HOME="$work/config" LANG=ja_JP.UTF-8 LANGUAGE=ja "$build/app/orvane" $* &
pid=\$!
sleep 3
# Clicks at points of the 1200 x 760 window, which stands at the top left of the screen.
for point in $clicks; do
  xdotool mousemove \${point%,*} \${point#*,} click 1
  sleep 0.15
done
sleep 1
import -window root -crop 1200x760+0+0 "$picture"
kill \$pid
SCRIPT
  xvfb-run -a -s "-screen 0 1200x760x24" bash "$work/run.sh"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tabs of the window in Japanese, and the steps tab's next button.
steps=513,38 tree=580,38 check=453,38 next=1085,496
shoot "$out/study-window.png" "$steps $(printf "$next %.0s" $(seq 19)) $tree" --study
shoot "$out/study-check.png" "$check" --study examples/draft.txt
# The wrong FOLLOW entry selected: its explanation whole in the pane under the entries.
shoot "$out/study-exercise.png" "790,451" --exercise examples/exercise-sets.txt examples/answer-sets.txt
# The FOLLOW cell of T' in the sets tab, then the member "$" in the list below it.
follow_t=700,254 dollar=326,421
shoot "$out/study-proof.png" "$follow_t $dollar" --study
echo "wrote $out/study-window.png, $out/study-check.png, $out/study-exercise.png and $out/study-proof.png"
