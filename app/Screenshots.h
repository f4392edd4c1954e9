#pragma once
// Renders the main window and the progress window for every model in both languages to
// PNG files (main-model1-zh-CN.png, progress-model2-en-US.png, ...). 0 on success.
#include <QString>

namespace qv {
int RenderScreenshots(const QString& directory);
}
