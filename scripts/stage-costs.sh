# shellcheck shell=bash
# Sourced by scripts/test: runs the stages of a run one after another and ends with a table of
# what each cost, on the clock and in CPU seconds (user + system).
#
# CPU seconds are read from a cpu accounting group of this run's own, made under the one the
# run starts in, so that they include daemons the tests start and detach (Xvfb, the print
# scheduler, the screen reader); the group's parent still counts them. Where no group can be
# made, the shell's `times` serves, which counts only the processes that were waited for.

stage_rows=()
cost_group=""

cost_init() {
  local mount path group
  if mount=$(awk '$3 == "cgroup2" { print $2; exit }' /proc/mounts) && [ -n "$mount" ] \
     && path=$(sed -n 's/^0:://p' /proc/self/cgroup) && [ -f "$mount$path/cgroup.procs" ]; then
    group=$mount$path/tavelmo-test-$$
    if mkdir "$group" 2>/dev/null && echo $$ > "$group/cgroup.procs" 2>/dev/null && [ -r "$group/cpu.stat" ]; then
      cost_group=$group; cost_parent=$mount$path; cost_method="a cgroup v2 group of the run's own"; return
    fi
    rmdir "$group" 2>/dev/null || true
  fi
  for mount in /sys/fs/cgroup/cpuacct /sys/fs/cgroup/cpu,cpuacct; do
    path=$(awk -F: '$2 ~ /(^|,)cpuacct(,|$)/ { print $3; exit }' /proc/self/cgroup)
    group=$mount${path%/}/tavelmo-test-$$
    if [ -d "$mount" ] && mkdir "$group" 2>/dev/null && echo $$ > "$group/cgroup.procs" 2>/dev/null; then
      cost_group=$group; cost_parent=$mount${path%/}; cost_method="a cpuacct group of the run's own"; return
    fi
    rmdir "$group" 2>/dev/null || true
  done
  cost_method="the shell's times (processes waited for only)"
}

# Gives the group's processes back to the parent group and removes it.
cost_release() {
  [ -n "$cost_group" ] || return 0
  echo $$ > "$cost_parent/cgroup.procs" 2>/dev/null || true
  rmdir "$cost_group" 2>/dev/null || true
}

cpu_now() {
  if [ -n "$cost_group" ] && [ -r "$cost_group/cpu.stat" ] && grep -q '^usage_usec' "$cost_group/cpu.stat"; then
    awk '$1 == "usage_usec" { printf "%.3f\n", $2 / 1e6 }' "$cost_group/cpu.stat"
  elif [ -n "$cost_group" ]; then
    awk '{ printf "%.3f\n", $1 / 1e9 }' "$cost_group/cpuacct.usage"
  else
    # `times` prints the shell's own user and system time, then its children's.
    times | tr -d 'ms' | awk '{ for (i = 1; i <= NF; i += 2) total += $i * 60 + $(i + 1) } END { printf "%.3f\n", total }'
  fi
}

# stage NAME COMMAND...: runs the command as one row of the table. A failing stage ends the run
# after the table is printed.
stage() {
  local name=$1; shift
  local wall0 cpu0 status=0
  echo "== $name" >&2
  wall0=$(date +%s.%N); cpu0=$(cpu_now)
  "$@" || status=$?
  local wall cpu
  wall=$(awk -v a="$wall0" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  cpu=$(awk -v a="$cpu0" -v b="$(cpu_now)" 'BEGIN { print b - a }')
  [ "$status" -eq 0 ] || name="$name: FAILED ($status)"
  stage_rows+=("$name|$wall|$cpu")
  if [ "$status" -ne 0 ]; then
    cost_table
    exit "$status"
  fi
}

# qt_stage NAME SCRIPT: a Qt cross-build as a stage, its row naming where the build came from
# (the cache, the seed tarball, or a build from source).
qt_stage() {
  local TAVELMO_QT_OUTCOME outcome
  TAVELMO_QT_OUTCOME=$(mktemp)
  export TAVELMO_QT_OUTCOME
  stage "$@"
  outcome=$(cat "$TAVELMO_QT_OUTCOME"); rm -f "$TAVELMO_QT_OUTCOME"
  [ -z "$outcome" ] || stage_rows[-1]="$1 ($outcome)|${stage_rows[-1]#*|}"
}

cost_table() {
  echo
  printf '%s\n' "${stage_rows[@]}" | awk -F'|' '
    BEGIN { printf "| %-66s | %8s | %8s |\n|%s|%s|%s|\n", "stage", "wall s", "CPU s", "---", "---:", "---:" }
    { printf "| %-66s | %8.0f | %8.0f |\n", $1, $2, $3; wall += $2; cpu += $3 }
    END { printf "| %-66s | %8.0f | %8.0f |\n", "total", wall, cpu }'
  echo "(CPU seconds: user + system, read from $cost_method)"
}
