#!/usr/bin/env bash
# scripts/run.sh on a bare Debian 12: debootstrap's minimal bookworm in a temporary folder,
# from the mirror that this machine's own apt sources name, with this checkout's last commit
# copied in by git archive. In a chroot there:
#   1. a user other than root, with every package missing: run.sh names them all, exits 1;
#   2. root: run.sh --version installs what the programs need and prints the version;
#   3. the user again, with one package missing: run.sh names just that one, exits 1;
#   4. the user, with everything there: run.sh starts the tutor, whose menu tmux shows.
# Needs root, debootstrap and git; reaches only the Debian mirror. Whatever happens, the trap
# ends every process left in the chroot, unmounts what was mounted there and removes it.
set -euo pipefail
cd "$(dirname "$0")/../.."

say() { echo "bare: $*"; }
fail() { echo "bare: FAILED: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root, for debootstrap and chroot"
command -v debootstrap >/dev/null || fail "needs debootstrap (apt-get install debootstrap)"
suite=bookworm
user=learner

# The first mirror that this machine's apt sources name for bookworm itself, in the
# one-line format (sources.list, *.list) or in deb822 (*.sources).
aptMirror() {
  {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed 's/#.*//; s/\[[^]]*\]//' | awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2 }'
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      awk -v suite="$suite" 'BEGIN { RS = ""; FS = "\n" }
        { types = ""; uris = ""; suites = ""; enabled = "yes"
          for (i = 1; i <= NF; ++i) {
            if ($i ~ /^#/) continue
            if ($i ~ /^Types:/) types = " " substr($i, 7) " "
            if ($i ~ /^URIs:/) uris = substr($i, 6)
            if ($i ~ /^Suites:/) suites = " " substr($i, 8) " "
            if ($i ~ /^Enabled:/) enabled = substr($i, 9)
          }
          gsub(/[ \t]+/, " ", types); gsub(/[ \t]+/, " ", suites)
          if (types ~ / deb / && suites ~ (" " suite " ") && enabled !~ /no/) {
            split(uris, list, " "); for (j in list) if (list[j] != "") { print list[j]; break }
          } }' "$file"
    done
  } | head -n 1
}
mirror=$(aptMirror)
[ -n "$mirror" ] || fail "no apt source of this machine names $suite"

root=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/syllogrid-bare.XXXXXX")")
chmod 755 "$root"
outputFile="$root.output"
job=""

# Runs a command in a process group of its own and waits for it, so that a signal reaches
# the trap at once rather than when the command ends; sets output (both streams) and status.
capture() {
  status=0
  setsid "$@" >"$outputFile" 2>&1 &
  job=$!
  wait "$job" || status=$?
  job=""
  output=$(cat "$outputFile")
}

# Every mount point at or under the chroot, deepest first.
mountsUnderRoot() {
  awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/self/mounts |
    sort -r
}
cleanUp() {
  set +e
  [ -z "$job" ] || kill -KILL -- "-$job" 2>/dev/null
  # Processes whose root is the chroot (the tmux server, a tutor) were all started here.
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ] && kill -KILL "${process#/proc/}" 2>/dev/null
  done
  sleep 0.2
  for point in $(mountsUnderRoot); do
    umount "$point" 2>/dev/null || umount --lazy "$point"
  done
  if [ -n "$(mountsUnderRoot)" ]; then
    echo "bare: still mounted under $root, so it is left in place: $(mountsUnderRoot)" >&2
    return
  fi
  rm -rf --one-file-system "$root"
  rm -f "$outputFile"
}
trap cleanUp EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# [SECTION] The bare machine
say "debootstrap --variant=minbase $suite from $mirror"
capture timeout 900 debootstrap --variant=minbase "$suite" "$root" "$mirror"
[ "$status" -eq 0 ] || { tail -n 20 <<<"$output" >&2; fail "debootstrap"; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
# A devpts of its own, so that the chroot's terminals are not this machine's.
mkdir -p "$root/dev/pts"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
rm -f "$root/dev/ptmx"
ln -s pts/ptmx "$root/dev/ptmx"

chroot "$root" useradd --create-home --shell /bin/bash "$user"
home=/home/$user
mkdir "$root$home/syllogrid"
git archive --format=tar HEAD | tar -x -C "$root$home/syllogrid"
chroot "$root" chown -R "$user:$user" "$home/syllogrid"

# The start of a command line in the chroot, as root or as the user, in the environment of
# a fresh login.
environment=(env -i LANG=C.UTF-8 TERM=xterm-256color)
asRoot=(chroot "$root" "${environment[@]}" HOME=/root
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
asUser=(chroot --userspec="$user:$user" "$root" "${environment[@]}" HOME="$home"
        PATH=/usr/local/bin:/usr/bin:/bin)
# A command line that runs scripts/run.sh in the checkout, bounded in time unless it is to
# have the terminal: timeout would start it in a process group of its own, which may not.
runScript() { echo "cd $home/syllogrid && timeout 1200 scripts/run.sh $*"; }
runScriptOnTerminal() { echo "cd $home/syllogrid && scripts/run.sh $*"; }

# [SECTION] 1. A user, with every package missing
say "as $user, nothing installed: scripts/run.sh --version"
capture "${asUser[@]}" bash -c "$(runScript --version)"
echo "$output" | sed 's/^/  | /'
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
named=" $(sed -n 's/.*missing packages: //p' <<<"$output") "
for package in g++ cmake ninja-build pkg-config zlib1g-dev libsdl2-dev; do
  [[ "$named" == *" $package "* ]] || fail "does not name $package"
done
grep -q "apt-get install" <<<"$output" || fail "does not say how to install them"

# [SECTION] 2. Root: installs and builds
say "as root: scripts/run.sh --version"
capture "${asRoot[@]}" bash -c "$(runScript --version)"
echo "$output" | sed 's/^/  | /'
[ "$status" -eq 0 ] || fail "exit status $status"
version=$(sed -n 's/^project(Syllogrid VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
grep -qx "syllogrid $version" <<<"$output" || fail "did not print 'syllogrid $version'"
grep -q "installing the packages" <<<"$output" || fail "did not say that it installs packages"
if "${asRoot[@]}" dpkg-query -W -f='${db:Status-Abbrev}' libgtest-dev 2>/dev/null | grep -q '^ii'; then
  fail "installed the test library"
fi
[ ! -e "$root$home/syllogrid/build/release/tests" ] || fail "built the tests"
chroot "$root" chown -R "$user:$user" "$home/syllogrid"

# [SECTION] 3. The user, with one package missing
"${asRoot[@]}" dpkg -r ninja-build >/dev/null
say "as $user, ninja-build removed: scripts/run.sh --version"
capture "${asUser[@]}" bash -c "$(runScript --version)"
echo "$output" | sed 's/^/  | /'
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -q "missing packages: ninja-build$" <<<"$output" || fail "does not name just ninja-build"
say "as root: apt-get install ninja-build tmux (tmux for the next check)"
capture "${asRoot[@]}" timeout 600 apt-get install -y -qq --no-install-recommends ninja-build tmux
[ "$status" -eq 0 ] || { tail -n 20 <<<"$output" >&2; fail "apt-get install ninja-build tmux"; }

# [SECTION] 4. The user, with everything there: the tutor's menu in tmux
start=$(date +%s%N)
capture "${asUser[@]}" bash -c "$(runScript --version)"
[ "$status" -eq 0 ] || fail "run.sh --version, everything there: $output"
say "a run with nothing changed took $(( ($(date +%s%N) - start) / 1000000 )) ms, the chroot included"
socket=$home/tmux.socket
say "as $user: scripts/run.sh in tmux"
"${asUser[@]}" tmux -S "$socket" new-session -d -x 100 -y 30 \
  "$(runScriptOnTerminal); echo tutor-exit=\$?; sleep 60"
# Polls the pane, for at most a minute, until it shows a text.
awaitPane() {
  for _ in $(seq 1 120); do
    screen=$("${asUser[@]}" tmux -S "$socket" capture-pane -p 2>/dev/null || true)
    grep -qF "$1" <<<"$screen" && return 0
    sleep 0.5
  done
  echo "$screen" | sed 's/^/  | /'
  return 1
}
awaitPane "T=Test Your Venn Diagramming Skills" || fail "the menu did not appear within a minute"
echo "$screen" | sed 's/^/  | /'
say "Q, then a key at the farewell screen"
"${asUser[@]}" tmux -S "$socket" send-keys q
sleep 1
"${asUser[@]}" tmux -S "$socket" send-keys x
awaitPane "tutor-exit=" || fail "the tutor did not end"
grep -q "tutor-exit=0" <<<"$screen" || fail "the tutor ended with $(grep -o 'tutor-exit=[0-9]*' <<<"$screen")"
"${asUser[@]}" tmux -S "$socket" kill-server 2>/dev/null || true
say "scripts/run.sh works on a bare $suite"
