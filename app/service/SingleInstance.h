#pragma once
// One program per user session: a second start finds the first on the session bus, asks it
// to show its window and ends, before it touches the keyboard the first one holds.
namespace qv {

// Whether a session bus is there to talk to: its address is given, or the user's bus socket
// exists. Never starts one.
bool SessionBusAvailable();

// True when a running program answered and was asked to show its window.
bool ShowRunningInstance();

}  // namespace qv
