#include "app/main/ChildWindows.h"

#include <QDialog>

#include "app/platform/PlatformServices.h"

namespace qv {
namespace {

// Closes with cancel as soon as it is run, so the caller's cancel path is taken.
class PlaceholderWindow : public QDialog {
public:
    PlaceholderWindow(QWidget* owner, const char* name) : QDialog(owner) { setObjectName(name); }
    int exec() override { return QDialog::Rejected; }
};

}  // namespace

ChildWindows& TheChildWindows() {
    static ChildWindows windows;
    return windows;
}

int RunPlaceholderWindow(QWidget* owner, const char* name) {
    PlaceholderWindow window(owner, name);
    return Platform().runModal(&window);
}

}  // namespace qv
