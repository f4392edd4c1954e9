#pragma once
// The one Qt application object of a test program: made on first use, never destroyed (a
// static application outlives Qt's own globals and crashes at exit). App is QApplication for
// window tests and QGuiApplication where Qt Widgets is not linked.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace qvtest {

// Points the user's data, settings, cache and state folders at a scratch folder of this test
// program, removed at exit, so no test (nor a program it starts) writes into the home of
// whoever runs it.
inline void IsolateUserFolders() {
    // Leaked on purpose: the exit handler below runs after static strings are gone.
    static const std::string* scratch = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qvtest-home-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            const std::string dir = pattern + "/" + name;
            std::filesystem::create_directories(dir);
            setenv(name, dir.c_str(), 1);
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*scratch, ignored);
        });
        return new std::string(pattern);
    }();
}

template <class App>
App& TestApplication(const char* programName) {
    static std::string name(programName);
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    static App* app = (IsolateUserFolders(), new App(argc, argv));
    return *app;
}

}  // namespace qvtest
