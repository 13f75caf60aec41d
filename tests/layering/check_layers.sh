#!/bin/sh
# Checks that every #include in engine/, kits/ and game/ points down the layers:
#   game -> kits -> engine, with app/ and render/ on top of them all;
#   none of the three includes an SDL, OpenGL or Dear ImGui header (only render/ draws);
#   game/ includes no Bullet or Recast/Detour header (the engine wraps them).
#   check_layers.sh ROOT
# Prints each offending include as FILE:LINE: ... (paths from ROOT) and exits 1 when there is
# any, 2 when ROOT holds no source file at all.
set -eu
if [ "$#" -ne 1 ]; then
  echo "usage: check_layers.sh ROOT" >&2
  exit 2
fi
cd "$1"

for layer in engine kits game; do
  [ -d "$layer" ] && find "$layer" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' \
    -o -name '*.cpp' -o -name '*.cc' \)
done | LC_ALL=C sort | LC_ALL=C awk '
# "a/b/../c" -> "a/c"; a path that climbs above ROOT is left as it is.
function normalize(path,    n, parts, out, depth, i) {
  n = split(path, parts, "/")
  depth = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") {
      if (depth == 0) return path
      depth--
    } else {
      out[++depth] = parts[i]
    }
  }
  path = ""
  for (i = 1; i <= depth; i++) path = path (i > 1 ? "/" : "") out[i]
  return path
}

# Why `layer` may not include `path`, or "" when it may.
function forbidden(layer, path,    top, base) {
  top = path
  sub(/\/.*$/, "", top)
  if (top == path) top = ""
  if (layer == "engine" && (top == "kits" || top == "game" || top == "app" || top == "render"))
    return "engine/ may not include " top "/"
  if (layer == "kits" && (top == "game" || top == "app" || top == "render"))
    return "kits/ may not include " top "/"
  if (layer == "game" && (top == "app" || top == "render")) return "game/ may not include " top "/"
  base = path
  sub(/^.*\//, "", base)
  if (base ~ /^SDL/ || top ~ /^SDL2?$/ || base ~ /^imgui_impl_sdl/)
    return layer "/ may not include SDL headers"
  if (top ~ /^(GL|GLES[0-9]*|EGL|KHR|OpenGL|glad|epoxy)$/ || tolower(base) ~ /opengl/)
    return layer "/ may not include OpenGL headers"
  if (base ~ /^(imgui|imconfig|imstb_)/ || top == "imgui")
    return layer "/ may not include Dear ImGui headers"
  if (layer != "game") return ""
  if (base ~ /^bt[A-Z]/ || top ~ /^(bullet|LinearMath|BulletCollision|BulletDynamics|BulletSoftBody)$/)
    return "game/ may not include Bullet headers"
  if (base ~ /^(Detour|Recast)/ || top == "recastnavigation")
    return "game/ may not include Recast/Detour headers"
  return ""
}

{
  file = $0
  layer = file
  sub(/\/.*$/, "", layer)
  dir = file
  sub(/\/[^\/]*$/, "", dir)
  files++
  line = 0
  while ((getline text < file) > 0) {
    line++
    if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"][^<>"]+[>"]/) continue
    target = text
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", target)
    quoted = substr(target, 1, 1) == "\""
    path = substr(target, 2)
    sub(/[>"].*$/, "", path)
    written = substr(target, 1, length(path) + 2)
    # A quoted include that climbs out of its folder is taken from the including file.
    if (quoted && path ~ /(^|\/)\.\.\//) path = normalize(dir "/" path)
    why = forbidden(layer, path)
    if (why != "") {
      print file ":" line ": #include " written " -- " why
      found++
    }
  }
  close(file)
}

END {
  if (files == 0) {
    print "check_layers: no source files below engine/, kits/ or game/" > "/dev/stderr"
    exit 2
  }
  if (found > 0) {
    print found " include(s) against the layers (" files " files read)"
    exit 1
  }
  print files " files, every include points down the layers"
}
'
