#pragma once
// Runs the built qvctl with a private state directory (so each test has its own virtual
// keyboard memory) and captures its exit status, stdout and stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qvctl::test {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> errLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

inline std::string ShellQuote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class QvctlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvctl-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    RunResult run(const std::vector<std::string>& args) const {
        const auto out = dir / "stdout.txt";
        const auto err = dir / "stderr.txt";
        // A qvctl that blocks (on a FIFO, a silent keyboard) fails its test instead of hanging it.
        std::string command = environment + "XDG_STATE_HOME=" + ShellQuote((dir / "state").string()) + " timeout -k 5 120 " +
                              ShellQuote(QVCTL_PATH);
        for (const auto& arg : args) command += " " + ShellQuote(arg);
        command += " </dev/null >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string());
        const int raw = std::system(command.c_str());
        RunResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadWhole(out);
        result.err = ReadWhole(err);
        return result;
    }

    std::filesystem::path path(const std::string& name) const { return dir / name; }

    std::filesystem::path dir;
    std::string environment;  // "NAME=value " settings put before each run
};

// The lines of a text that contain a marker, in order.
inline std::vector<std::string> LinesWith(const std::string& text, const std::string& marker) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(marker) != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace qvctl::test
