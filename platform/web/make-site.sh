#!/usr/bin/env bash
# Publishes the web build as a static site that browsers may keep:
#
# - every file the page fetches gets its content's hash in its name (page.js ->
#   page.1f2e3d4c5b6a.js), so a server can tell browsers to keep it for good;
# - the page, the manifest and the service worker keep their names (browsers ask for them by
#   name) and are written naming the published files: the page carries the whole list for the
#   game's loader, the service worker carries it, and the build's version, for the offline copy
#   (apart, the dense pictures, NAME-2x.*, which only a screen that shows them fetches);
# - each file that compresses gets its .br and .gz beside it, which the server sends as they are;
# - the libraries' licences come along, outside the offline copy.
#
#   make-site.sh BUILD-DIR SITE-DIR
#
# Files already published under the same hashed name are not redone; files of older builds
# leave SITE-DIR.
set -euo pipefail
src=$1
dst=$2
mkdir -p "$dst"

named=(index.html sw.js manifest.webmanifest) # asked for by name, never kept for good
keep=("${named[@]}" LICENSES licenses)
declare -A published
for f in "$src"/*; do
  name=$(basename "$f")
  [ -f "$f" ] || continue
  case " ${keep[*]} " in *" $name "*) continue ;; esac
  hash=$(sha256sum "$f" | cut -c1-12)
  if [ "$name" = "${name%.*}" ]; then out=$name.$hash; else out=${name%.*}.$hash.${name##*.}; fi
  published[$name]=$out
  keep+=("$out")
  if [ ! -f "$dst/$out" ]; then
    cp "$f" "$dst/$out.tmp"
    mv -f "$dst/$out.tmp" "$dst/$out"
  fi
done

# The list, sorted for a stable version: a JSON map of name -> published name, and the arrays of
# published names, the dense pictures' apart.
map=""
list=""
dense=""
for name in $(printf '%s\n' "${!published[@]}" | sort); do
  map+="${map:+,}\"$name\":\"${published[$name]}\""
  case "$name" in
    *-2x.*) dense+="${dense:+,}\"${published[$name]}\"" ;;
    *) list+="${list:+,}\"${published[$name]}\"" ;;
  esac
done

# Writes FILE from the build's copy with every quoted "NAME" of a published file replaced.
rename_in() {
  local expr=()
  for name in "${!published[@]}"; do
    expr+=(-e "s#\"${name//./\\.}\"#\"${published[$name]}\"#g")
  done
  sed "${expr[@]}" "$src/$1" >"$dst/$1.tmp"
}
rename_in manifest.webmanifest
rename_in index.html
files_line='<script id="site-files" type="application/json">'
sed -i "s#^$files_line{}</script>\$#$files_line{$map}</script>#" "$dst/index.html.tmp"
grep -q "^$files_line{\"" "$dst/index.html.tmp" || {
  echo "make-site: index.html has no #site-files line to fill" >&2
  exit 1
}
version=$(cat "$dst/index.html.tmp" "$dst/manifest.webmanifest.tmp" "$src/sw.js" | sha256sum | cut -c1-12)
files="'manifest.webmanifest',$list"
sed "s#^const SITE = .*#const SITE = { version: '$version', files: [$files], dense: [$dense] };#" \
  "$src/sw.js" \
  >"$dst/sw.js.tmp"
for f in "${named[@]}"; do
  mv -f "$dst/$f.tmp" "$dst/$f"
  rm -f "$dst/$f.gz" "$dst/$f.br"
done

rm -rf "$dst/licenses"
cp -r "$src/licenses" "$dst/licenses"
cp "$src/LICENSES" "$dst/LICENSES"

# What an older build left.
for f in "$dst"/*; do
  name=$(basename "$f")
  base=${name%.gz}
  base=${base%.br}
  case " ${keep[*]} " in *" $base "*) ;; *) rm -rf "$f" ;; esac
done

# Precompressed copies of everything that is not compressed already, made in parallel.
for f in "$dst"/*; do
  [ -f "$f" ] || continue
  case "$f" in *.gz | *.br | *.png | *.webp | *.mp3) continue ;; esac
  [ -f "$f.br" ] && [ -f "$f.gz" ] || printf '%s\0' "$f"
done | xargs -0 -r -P "$(nproc)" -I{} sh -c 'gzip -9 -n -k -f "$1" && brotli -q 11 -k -f "$1"' _ {}
echo "make-site: version $version, ${#published[@]} published files in $dst"
