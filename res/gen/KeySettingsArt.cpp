// Page furniture of the key settings window: the tab strip and the frames of the lists and
// fields each page shows under its items.
#include "WindowArt.h"

namespace qv::art {

namespace {
void Separator(QPainter& p, double y, double left, double right) {
    p.save();
    p.setPen(QPen(colour::kEdge, 1.0));
    p.drawLine(QPointF(left, y + 0.5), QPointF(right, y + 0.5));
    p.restore();
}
}  // namespace

void DecorateKeySettings(QPainter& p, const layout::WindowLayout& l, int page) {
    Separator(p, 40, 16, l.designWidth - 16);
    Separator(p, 81, 16, l.designWidth - 16);
    Separator(p, 310, 16, l.designWidth - 16);
    switch (page) {
    case 1:
        DrawFieldFrame(p, QRectF(44, 162, 120, 30));    // the chosen single key
        DrawFieldFrame(p, QRectF(210, 133, 150, 101));  // combo list
        DrawFieldFrame(p, QRectF(376, 134, 150, 58));   // combo text
        break;
    case 2:
    case 3:
        DrawFieldFrame(p, QRectF(33, 111, 150, 133));   // library list
        DrawFieldFrame(p, QRectF(209, 111, 150, 133));  // items of the entry
        if (page == 2) {
            DrawFieldFrame(p, QRectF(466, 109, 44, 22));  // repeat count
            DrawFieldFrame(p, QRectF(466, 173, 44, 22));  // fixed interval
        } else {
            DrawFieldFrame(p, QRectF(466, 109, 44, 22));  // interval
        }
        break;
    case 4: DrawInsetPanel(p, QRectF(36, 120, 510, 162), colour::kWindow, 10); break;
    case 5: DrawInsetPanel(p, QRectF(30, 108, 236, 182), colour::kWindow, 10); break;
    case 6: DrawInsetPanel(p, QRectF(24, 106, 528, 200), colour::kWindow, 10); break;
    default: break;
    }
}

}  // namespace qv::art
