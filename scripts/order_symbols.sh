#!/usr/bin/env bash
# Regenerates cmake/hot_symbols.txt: the functions that run when a reader
# starts either program, answers the title, goes to the end and back and
# searches, found by running both under callgrind in tmux. The link puts
# them side by side at the front of the code, so that a run touches few of
# its pages; a name that no longer exists is skipped, a new one is placed
# with the rest until this is run again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >/dev/null
# The optimised builds inline differently and so have different functions:
# the list holds both builds' names, each build placing those it has.
build_types=(Release RelWithDebInfo)
for type in "${build_types[@]}"; do
  cmake -S . -B "build-order/$type" -DQV_TESTS=OFF -DCMAKE_BUILD_TYPE="$type" >/dev/null
  cmake --build "build-order/$type" -j"$(nproc)" --target qvview qvgen >/dev/null
done

work=$(mktemp -d)
socket="$work/tmux"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 QUILLVANE_MOUSE=off

# A document of 1,000 lines with the search word on its last line.
for i in $(seq 1 1000); do
  word=""
  [ "$i" = 1000 ] && word="quillfinch "
  printf '%-79.79s\r\n' "$(printf 'Line %05d %sthe quick brown fox jumps over the lazy dog and keeps on running' "$i" "$word")"
done >"$work/TEXT.TXT"
printf 'TEXT.TXT\r\n1000\r\n0\r\n' >"$work/TEXT.QVF"

# Waits until the screen shows the text, for at most a minute.
wait_for() {
  for _ in $(seq 600); do
    tmux -S "$socket" capture-pane -p -t order | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "order_symbols: the screen never showed \"$1\"" >&2
  tmux -S "$socket" capture-pane -p -t order >&2
  exit 1
}
keys() { tmux -S "$socket" send-keys -t order "$@"; }

# One reader's session under callgrind: title, End, Home, a search that
# finds and one that does not, quit.
profile() {
  local type=$1 program=$2 answers=$3
  local out="$work/$type-$program.out"
  socket="$work/tmux-$type-$program"
  tmux -f /dev/null -S "$socket" new-session -d -s order -x 80 -y 25 -c "$work" \
    "valgrind --tool=callgrind --demangle=no --callgrind-out-file=$out \
     $PWD/build-order/$type/src/$program TEXT 2>$out.log; sleep 30"
  sleep 1
  keys $answers
  wait_for "Line 00024"
  keys End
  wait_for "Line 01000"
  keys Home
  wait_for "Line 00001"
  keys s
  wait_for "search for"
  keys -l quillfinch
  keys Enter
  wait_for "Line 01000 quillfinch"
  keys s
  wait_for "search for"
  keys -l nowhere
  keys Enter
  wait_for "Press space bar"
  keys Space
  sleep 1
  keys q
  for _ in $(seq 300); do
    grep -qs '^totals:' "$out" && break
    sleep 0.1
  done
  tmux -S "$socket" kill-server
}
for type in "${build_types[@]}"; do
  profile "$type" qvview "y y"
  profile "$type" qvgen "n y"
done

python3 - "$work"/*.out >cmake/hot_symbols.txt <<'EOF'
# The names of the functions callgrind saw run in the programs themselves,
# each once, sorted so that the list changes only where the code does.
import re, sys
seen = set()
for path in sys.argv[1:]:
    objects, functions, current = {}, {}, None
    for line in open(path, errors='replace'):
        m = re.match(r'^(c?ob)=\((\d+)\)(?: (.*))?$', line.rstrip('\n'))
        if m:
            kind, key, name = m.groups()
            if name: objects[key] = name
            if kind == 'ob': current = objects[key]
            continue
        m = re.match(r'^(c?fn)=\((\d+)\)(?: (.*))?$', line.rstrip('\n'))
        if not m: continue
        kind, key, name = m.groups()
        if name: functions[key] = name
        if kind == 'fn' and current and current.endswith(('/qvview', '/qvgen')):
            symbol = re.sub(r"'\d+$", '', functions[key])
            if re.match(r'^[A-Za-z_.$][\w.$]*$', symbol): seen.add(symbol)
# The start-up code of the C runtime runs in every program; callgrind has
# no names for some of it.
start = ['_start', 'frame_dummy', 'register_tm_clones', 'deregister_tm_clones', '__do_global_dtors_aux', 'main']
for symbol in dict.fromkeys(start + sorted(seen)):
    print(symbol)
EOF
echo "order_symbols: $(sort -u cmake/hot_symbols.txt | wc -l) functions in cmake/hot_symbols.txt"
