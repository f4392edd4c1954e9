#!/usr/bin/env bash
# The real program under Xvfb as a screen reader and a keyboard-only user meet it. Through
# AT-SPI: the main window lists its 66 keys and 12 buttons by name, a key's press action opens
# the key settings window, which lists its seven tabs; a focus move and a layer change are
# heard as events. Then with keys alone (xdotool): Right
# and Enter open key "1", the Multimedia tab, an icon, OK; Ctrl+2 shows the LeftFN layer; the
# keys are written and qvctl reads the change back.
set -euo pipefail
cd "$(dirname "$0")/.."
# A session bus of its own, carrying the accessibility bus.
if [ -z "${QV_ACCESS_BUS:-}" ]; then
  QV_ACCESS_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus_pid=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
xvfb_display_base=130
source scripts/xvfb-session.sh
trap 'kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT
# The system's Python, where the AT-SPI bindings are.
atspi() { /usr/bin/python3 - "$app_pid" "$@"; }

# Keys only first, from the focus the window opens with (Esc).
press_in "$main" Right Return
ks=$(child_window 590) || { echo "FAIL: Enter on key 1 opened no key settings window"; cat "$work/app.log"; exit 1; }
# The tabs, at the page showing; three to the right is Multimedia; Tab to its icons, Enter
# chooses the first; Default, Clear, then OK.
press_in "$ks" Right Right Right Return
sleep 0.3
press_in "$ks" Tab Return
sleep 0.3
[ -n "${QV_SHOTS:-}" ] && { mkdir -p "$QV_SHOTS"; import -window root "$QV_SHOTS/access-keysettings.png"; }
press_in "$ks" Tab Tab Tab Return
gone "$ks" || { echo "FAIL: OK by keys did not close the key settings window"; exit 1; }
press_in "$main" ctrl+2
sleep 0.3
# Then as a screen reader meets it, on the LeftFN layer Ctrl+2 chose.
atspi <<'PY'
import sys, time, pyatspi
pid = int(sys.argv[1])
def app():
    for _ in range(100):
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.get_process_id() == pid:
                return a
        time.sleep(0.2)
    sys.exit("FAIL: the program is not on the accessibility bus")
def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)
def dialogs():
    return [d for d in app() if d is not None and d.getRole() == pyatspi.ROLE_DIALOG]
main = dialogs()[0]
buttons = [c for c in walk(main) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
keys = [b for b in buttons if ", " in b.name]
others = [b for b in buttons if ", " not in b.name]
print("keys:", len(keys), "e.g.", [k.name for k in keys[:3]])
print("buttons:", [b.name for b in others])
assert len(keys) == 66, len(keys)
assert len(others) == 12, [b.name for b in others]
assert all(b.name for b in buttons), "an unnamed button"
one = next(k for k in keys if k.name.startswith("1, "))
action = one.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
action.doAction(names.index("Press"))
for _ in range(50):
    if len(dialogs()) > 1:
        break
    time.sleep(0.2)
assert len(dialogs()) > 1, "FAIL: no key settings window after the press action"
ks = dialogs()[-1]
tabs = [c.name for c in walk(ks) if c.getRole() == pyatspi.ROLE_PAGE_TAB]
print("key settings tabs:", tabs)
assert len(tabs) == 7 and all(tabs), tabs
cancel = next(c for c in walk(ks) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name in ("Cancel", "取消"))
cancel.queryAction().doAction(0)
for _ in range(50):
    if len(dialogs()) == 1:
        break
    time.sleep(0.2)
assert len(dialogs()) == 1, "FAIL: the key settings window stayed open after Cancel"
print("ok: AT-SPI lists the keys, the buttons and the key settings tabs")
checked = [c.name for c in walk(app()) if c.getRole() == pyatspi.ROLE_RADIO_BUTTON
           and c.getState().contains(pyatspi.STATE_CHECKED)]
print("layer shown:", checked)
assert checked and checked[0] in ("LeftFN", "左FN层"), checked
print("ok: Ctrl+2 shows the LeftFN layer")

# What a screen reader hears: the focus moving to a key, and the layer buttons' checked states.
from gi.repository import Atspi, GLib
heard = []
def on_event(event):
    try:
        heard.append((event.type, event.detail1, event.source.get_name() if event.source else ""))
    except Exception:
        pass
listener = Atspi.EventListener.new(on_event)
listener.register("object:state-changed:focused")
listener.register("object:state-changed:checked")
def hear(what, seconds=10):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        if any(what(e) for e in heard):
            return True
        time.sleep(0.05)
    return False
main = dialogs()[0]
two = next(c for c in walk(main) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name.startswith("2, "))
action = two.queryAction()
action.doAction([action.getName(i) for i in range(action.nActions)].index("SetFocus"))
assert hear(lambda e: e[0].startswith("object:state-changed:focused") and e[1] == 1 and e[2] == two.name), \
    ("FAIL: no focus event for key 2", heard)
right = next(c for c in walk(main) if c.getRole() == pyatspi.ROLE_RADIO_BUTTON and c.name in ("RightFN", "右FN层"))
right.queryAction().doAction(0)
assert hear(lambda e: e[0].startswith("object:state-changed:checked") and e[2] == right.name), \
    ("FAIL: no checked event for the RightFN layer button", heard)
print("ok: the focus on key 2 and the layer button checked were announced")
# The keyboard part below goes on from the keys.
action.doAction([action.getName(i) for i in range(action.nActions)].index("SetFocus"))
time.sleep(0.3)
PY

# Back to the keys, then Shift+Tab past the layer buttons and along the command buttons from
# the last: language, firmware, counters, read, backlight, write.
press_in "$main" ctrl+1
press_in "$main" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
box=$(other_window "$main") || { echo "FAIL: the key write did not end"; cat "$work/app.log"; exit 1; }
press_in "$box" Return
sleep 0.5
stop_program

"$qvctl" --virtual-keyboard=1 read "$work/read.pro" >/dev/null
"$qvctl" profile default > "$work/default.pro"
/usr/bin/python3 - "$work/read.pro" "$work/default.pro" <<'PY'
import re, sys
def keys(path):
    text = open(path, encoding="utf-8").read()
    return {(int(k), int(l)): (m, hw) for k, l, m, hw in
            re.findall(r'<KEY ID="(\d+)" Level="(\d+)" Mode="(\d+)" HWCode="(\d+)">', text)}
read, default = keys(sys.argv[1]), keys(sys.argv[2])
changed = sorted(k for k in default if read.get(k) != default[k])
assert changed == [(2, 0)], changed
assert read[(2, 0)][0] == "5", ("key 1 is no multimedia key", read[(2, 0)])
print("ok: key 1 reads back as a multimedia key, nothing else changed")
PY
echo "xvfb access check passed"
