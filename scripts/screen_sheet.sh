#!/usr/bin/env bash
# Screenshots of every interface screen at phone and desktop window sizes, one contact sheet per
# language: rows are screens, columns window sizes. Needs a build (downslide, contact_sheet).
#   scripts/screen_sheet.sh OUT_DIR [SCREEN...]
# Screens are the interface's screen names (--screen) plus "Race" ridden by the bot.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/screen_sheet.sh OUT_DIR [SCREEN...]}
shift
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(MainMenu Race GameOver Victory Settings ConfirmQuit ConfirmExit)
sizes=(540x960 720x1600 1280x720 1920x1080)
languages=(English French German)
mkdir -p "$out"
jobs=()
for lang in "${languages[@]}"; do
  for screen in "${screens[@]}"; do
    for size in "${sizes[@]}"; do
      jobs+=("$lang $screen $size")
    done
  done
done
shoot() {
  read -r lang screen size <<<"$1"
  local png="$2/${lang}_${screen}_${size}.png" data
  data=$(mktemp -d)
  local args=(--frames 90 --seed 1 --size "$size" --screenshot "$png" --data-dir "$data")
  if [ "$screen" = Race ]; then args+=(--autoplay --frames 300); else args+=(--screen "$screen"); fi
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy DOWNSLIDE_LANGUAGE=$lang \
    ./build/downslide "${args[@]}" >/dev/null 2>&1 || echo "screen_sheet: $lang $screen $size failed" >&2
  rm -rf "$data"
}
export -f shoot
printf '%s\n' "${jobs[@]}" | xargs -P 2 -I{} bash -c 'shoot "$1" "$2"' _ {} "$out"
for lang in "${languages[@]}"; do
  files=()
  for screen in "${screens[@]}"; do
    for size in "${sizes[@]}"; do files+=("$out/${lang}_${screen}_${size}.png"); done
  done
  ./build/tools/contact_sheet/contact_sheet "$out/sheet_${lang}.png" 360 ${#sizes[@]} "${files[@]}"
  echo "$out/sheet_${lang}.png"
done
