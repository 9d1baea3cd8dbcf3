#!/usr/bin/env bash
# Starts or stops the throw-away PostgreSQL cluster that the server's tests
# share: one per test run, in a fresh temporary folder, reached over a Unix
# socket only, with no password (trust) for its one user.
#   postgres-cluster.sh start STATE_FILE   writes the cluster's folder to STATE_FILE
#   postgres-cluster.sh stop STATE_FILE    stops it and removes the folder
set -euo pipefail
action="$1"
state="$2"
bin="${STRLCOMP_POSTGRES_BIN:-/usr/lib/postgresql/15/bin}"

# PostgreSQL refuses to run as root; there it runs as its own system user.
as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$action" in
start)
  if [[ -f "$state" ]]; then
    "$0" stop "$state" || true
  fi
  folder="$(mktemp -d /tmp/strlcomp-pg.XXXXXX)"
  [[ $(id -u) -eq 0 ]] && chown postgres "$folder"
  as_owner "$bin/initdb" -D "$folder/data" -U strlcomp --auth=trust -E UTF8 --no-locale --no-sync >"$folder/initdb.log" 2>&1 \
    || { cat "$folder/initdb.log"; exit 1; }
  as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
    -o "-k $folder -c listen_addresses= -c fsync=off -c max_connections=60" start >/dev/null \
    || { cat "$folder/server.log"; exit 1; }
  echo "$folder" >"$state"
  ;;
stop)
  [[ -f "$state" ]] || exit 0
  folder="$(cat "$state")"
  as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$folder" "$state"
  ;;
*)
  echo "usage: $0 start|stop STATE_FILE" >&2
  exit 2
  ;;
esac
