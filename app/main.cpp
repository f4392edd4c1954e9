// The windowed program: start-up options, the platform services, then the application object.
#include <QApplication>

#include "app/ProgramMain.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return qv::ProgramMain(argc, argv);
}
