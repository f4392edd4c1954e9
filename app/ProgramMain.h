#pragma once
// The program after QApplication exists: options, services, virtual keyboard, start-up.
namespace qv {
int ProgramMain(int argc, char** argv);
}
