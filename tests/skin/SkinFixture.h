#pragma once
// One QApplication for the skin tests (the offscreen platform is set by the test runner).
#include <QApplication>

namespace qv::skintest {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "test_skin";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a static QApplication outlives Qt's own globals and crashes at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace qv::skintest
