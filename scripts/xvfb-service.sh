#!/usr/bin/env bash
# The real program under Xvfb on a private session bus: a script writes a profile through the
# program's bus service with qvctl, and the keyboard picture on screen changes to show it
# (the key bars of the keys whose kind changed); qvctl diff then finds the keyboard equal to
# the profile, and the window came through without a restart.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${QV_PRIVATE_BUS:-}" ]; then  # never the desktop's bus: one of our own
  exec env QV_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
xvfb_display_base=120
source scripts/xvfb-session.sh

shot() { sleep 0.6; import -window "$main" "$work/$1.png"; }
for _ in $(seq 1 50); do  # the service is up once the window is
  gdbus introspect --session -d org.qvconfig.Configurator -o /org/qvconfig/Configurator >/dev/null 2>&1 && break
  sleep 0.2
done
shot before

# Every key of the layer shown gets what it does with the right Fn key held: other kinds.
"$qvctl" profile default > "$work/fn.pro"
"$qvctl" profile copy-layer "$work/fn.pro" RightFN NoneFN
"$qvctl" --virtual-keyboard=1 write --force "$work/fn.pro" || { echo "FAIL: the write through the program"; cat "$work/app.log"; exit 1; }
shot after

changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
echo "pixels changed on screen: $changed"
[ "${changed%%.*}" -gt 200 ] || { echo "FAIL: the picture did not follow the write"; exit 1; }
[ -n "${QV_SHOTS:-}" ] && { mkdir -p "$QV_SHOTS"; cp "$work/before.png" "$work/after.png" "$QV_SHOTS/"; }
"$qvctl" --virtual-keyboard=1 diff "$work/fn.pro" >/dev/null || { echo "FAIL: the keyboard does not hold the profile"; exit 1; }
kill -0 "$app_pid" || { echo "FAIL: the program ended"; exit 1; }
stop_program
echo "xvfb service check passed"
