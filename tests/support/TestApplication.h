#pragma once
// The one Qt application object of a test program: made on first use, never destroyed (a
// static application outlives Qt's own globals and crashes at exit). App is QApplication for
// window tests and QGuiApplication where Qt Widgets is not linked.
#include <string>

namespace qvtest {

template <class App>
App& TestApplication(const char* programName) {
    static std::string name(programName);
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    static App* app = new App(argc, argv);
    return *app;
}

}  // namespace qvtest
