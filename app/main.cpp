// The windowed program: start-up options, the platform services, then the application object.
#include <QApplication>

#include "app/ProgramMain.h"
#include "app/StartOptions.h"

int main(int argc, char** argv) {
    if (const auto status = qv::AnswerInfoOptions(argc, argv)) return *status;  // no display needed
    QApplication application(argc, argv);
    return qv::ProgramMain(argc, argv);
}
