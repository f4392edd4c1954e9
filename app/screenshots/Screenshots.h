#pragma once
// Renders every window in both languages (and every model where they differ) to
// PNG files (main-model1-zh-CN.png, progress-model2-en-US.png, ...). 0 on success.
#include <QString>

namespace qv {
int RenderScreenshots(const QString& directory);
}
