#pragma once
// The program with its bus service on a private session bus (each test runs under a bus of its
// own), a simulated keyboard whose memory is a file, so qvctl in a second process can reach
// the same keyboard straight (--direct) once the program lets go of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "app/service/KeyboardService.h"
#include "core/jobs/FactoryState.h"
#include "hwi/virtual/VirtualKeyboardOption.h"
#include "tests/ui/ProgramFixture.h"

namespace qvtest {

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

class ServiceTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(state.isValid());
        // qvctl, started from here, keeps its simulated keyboard where this one is.
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        keyboard = hwi::InstallVirtualKeyboard(1, hwi::DefaultVirtualMemoryPath(1));
        if (keyboard->isFresh()) jobs::SeedFactoryState(*keyboard, 1);
        ASSERT_TRUE(OpenMainWindow());
        StartService();
    }
    void TearDown() override {
        service.reset();
        ProgramTest::TearDown();
    }

    void StartService() {
        service = std::make_unique<qv::KeyboardService>(doc, window.get(), 1);
        QString error;
        ASSERT_TRUE(service->Register(QDBusConnection::sessionBus(), &error)) << error.toStdString();
    }

    // Runs a program to its end while this one goes on answering on the bus.
    static Ran RunProcess(const QString& program, const QStringList& arguments, int timeoutMs = 30000) {
        QProcess process;
        process.start(program, arguments);
        QElapsedTimer clock;
        clock.start();
        while (!process.waitForFinished(5) && clock.elapsed() < timeoutMs) QCoreApplication::processEvents();
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << program.toStdString() << " did not end";
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
    }
    static Ran Qvctl(QStringList arguments) {
        arguments.prepend(QStringLiteral("--virtual-keyboard=1"));
        return RunProcess(QStringLiteral(QVCTL_PATH), arguments);
    }
    // Spins the event loop until done says so (or a few seconds passed).
    static bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    QString File(const char* name) const { return state.filePath(QString::fromLatin1(name)); }

    QTemporaryDir state;
    std::unique_ptr<qv::KeyboardService> service;
};

}  // namespace qvtest
