/*
 * Draws the small black shape that marks an action kind, centred in a square cut from the given
 * box. Each kind in the switch adds its own outline to one path; any other kind returns before the
 * painter is touched. The path is then stroked wide in white and drawn again in black, filled for
 * solid shapes or stroked narrower for the ring, so a white edge surrounds every mark.
 */
#include "app/keymap/KindMark.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "core/model/KeyCodes.h"

namespace qv::keymap {

void DrawKindMark(QPainter& painter, int kind, const QRectF& box) {
    // The square takes the box's smaller side: a 20 by 12 box gives side 12, centred on the box's
    // centre.
    const qreal side = std::min(box.width(), box.height());
    const QRectF s(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    const QPointF c = s.center();
    QPainterPath path;
    bool hollow = false;
    switch (static_cast<ActionCategory>(kind)) {
    case ActionCategory::Combo: {  // a plus
        // t is half a bar's thickness, so each bar of the plus is 0.34 of the side wide; side 12
        // gives bars about 4.1 points thick.
        const qreal t = side * 0.17;
        path.addRect(QRectF(s.left(), c.y() - t, side, 2 * t));
        path.addRect(QRectF(c.x() - t, s.top(), 2 * t, side));
        // Winding fill keeps the centre where the two bars overlap filled; Qt's default odd-even
        // rule would leave it as a hole.
        path.setFillRule(Qt::WindingFill);
        break;
    }
    case ActionCategory::Macro: path.addEllipse(s); break;
    case ActionCategory::Emulation:  // a play triangle
        path.addPolygon(QPolygonF({s.topLeft(), QPointF(s.right(), c.y()), s.bottomLeft(), s.topLeft()}));
        break;
    case ActionCategory::Multimedia:  // a diamond
        path.addPolygon(QPolygonF({QPointF(c.x(), s.top()), QPointF(s.right(), c.y()), QPointF(c.x(), s.bottom()),
                                   QPointF(s.left(), c.y()), QPointF(c.x(), s.top())}));
        break;
    case ActionCategory::Mouse:  // a ring
        // Inset by 0.12 of the side on every edge, so the ring's thick strokes stay close to the
        // square.
        path.addEllipse(s.adjusted(side * 0.12, side * 0.12, -side * 0.12, -side * 0.12));
        hollow = true;
        break;
    case ActionCategory::Function: path.addRect(s.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08)); break;
    case ActionCategory::Power:  // a triangle pointing down
        path.addPolygon(QPolygonF({s.topLeft(), s.topRight(), QPointF(c.x(), s.bottom()), s.topLeft()}));
        break;
    default: return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A white edge keeps the black mark clear on dark bars as well as light ones.
    painter.setPen(QPen(Qt::white, side * (hollow ? 0.4 : 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // Filled shapes are drawn again with no pen, so the outer half of the white stroke remains as
    // their edge.
    if (hollow) {
        painter.setPen(QPen(Qt::black, side * 0.2));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
    }
    painter.drawPath(path);
    painter.restore();
}

}  // namespace qv::keymap
