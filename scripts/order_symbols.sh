#!/usr/bin/env bash
# Regenerates cmake/hot_symbols.txt: the functions that run when a reader
# starts either program, answers the title, goes to the end and back and
# searches, found by running both under callgrind in tmux. The link puts
# them side by side at the front of the code, those of the start first, so
# that a run touches few of its pages; a name that no longer exists is
# skipped, a new one is placed with the rest until this is run again.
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

# A document of 20,000 lines with the search word on its last line: End
# and the search go past line 15000, where reloads keep offsets of their own.
awk 'BEGIN {
  for (i = 1; i <= 20000; i++) {
    word = i == 20000 ? "quillfinch " : ""
    line = sprintf("Line %05d %sthe quick brown fox jumps over the lazy dog and keeps on running", i, word)
    printf "%-79.79s\r\n", line
  }
}' >"$work/TEXT.TXT"
printf 'TEXT.TXT\r\n20000\r\n0\r\n' >"$work/TEXT.QVF"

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
  # What ran up to the first page goes in a file of its own ($out.1).
  callgrind_control -d >/dev/null
  keys End
  wait_for "Line 20000"
  keys Home
  wait_for "Line 00001"
  keys s
  wait_for "search for"
  keys -l quillfinch
  keys Enter
  wait_for "Line 20000 quillfinch"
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

for type in "${build_types[@]}"; do
  nm --defined-only "build-order/$type/src/qvview" "build-order/$type/src/qvgen"
done | awk 'NF == 3 { print $3 }' | sort -u >"$work/defined.txt"

python3 - "$work/defined.txt" "$work"/*.out.1 "$work"/*.out >cmake/hot_symbols.txt <<'EOF'
# The names of the functions callgrind saw run in the programs themselves,
# each once: those that ran up to the first page first, so that a start
# touches as few pages as it can, then the rest; each part sorted, so that
# the list changes only where the code does.
import re, sys
defined = set(open(sys.argv[1]).read().split())
def ran(path):
    seen = set()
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
    return seen
starting, seen = set(), set()
for path in sys.argv[2:]:
    (starting if path.endswith('.1') else seen).update(ran(path))
seen -= starting
# The C library picks each string function's variant for the processor
# at start, and callgrind's processor is not the one the programs run on:
# every variant of a function seen is placed, those for one kind of
# processor together (AVX-512, AVX2, older), so that a run touches one
# group, and straight after the start's own functions, as the start uses
# most of them.
variant = re.compile(r'^(__\w+?)_(sse2|ssse3|sse4_1|sse4_2|avx|avx2|evex|evex512|avx512)(_\w*)?$')
families = {m.group(1) for m in map(variant.match, starting | seen) if m}
groups = {}
for symbol in sorted(defined):
    m = variant.match(symbol)
    if m and m.group(1) in families and not symbol.endswith('_rtm'):
        starting.discard(symbol)
        seen.discard(symbol)
        kind = {'evex': 0, 'evex512': 0, 'avx512': 0, 'avx': 1, 'avx2': 1}.get(m.group(2), 2)
        groups.setdefault(kind, []).append(symbol)
# The start-up code of the C runtime runs in every program; callgrind has
# no names for some of it, and runs none of the setting up of the kernel's
# own shared object (the vDSO), which it hides.
start = ['_start', 'frame_dummy', 'register_tm_clones', 'deregister_tm_clones', '__do_global_dtors_aux', 'main',
         '_dl_new_object', '_dl_setup_hash', '_dl_add_to_namespace_list', '_dl_lookup_symbol_x', 'do_lookup_x',
         'check_match', '_dl_name_match_p', '__pthread_mutex_lock', '___pthread_mutex_lock', '__pthread_mutex_unlock']
placed = start + sorted(starting)
for kind in sorted(groups):
    placed += groups[kind]
placed += sorted(seen)
for symbol in dict.fromkeys(placed):
    print(symbol)
EOF
echo "order_symbols: $(sort -u cmake/hot_symbols.txt | wc -l) functions in cmake/hot_symbols.txt"
