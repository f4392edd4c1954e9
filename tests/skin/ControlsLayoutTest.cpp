// The child controls of the layout tables: each sits inside the frame the artwork draws for
// it, in both languages and at scale 1 and 2 (where the frame's corners grow with the image),
// and clear of every caption drawn on the same page.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>

#include "core/layout/Layouts.h"
#include "app/skin/Artwork.h"
#include "app/skin/SkinWindow.h"
#include "app/skin/UiScale.h"
#include "tests/skin/SkinFixture.h"
#include "hwi/Models.h"

using namespace qv::layout;

namespace {

QRect Q(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left > outer.left && inner.top > outer.top && inner.right < outer.right && inner.bottom < outer.bottom;
}

// Where a label's caption is inked: its text box as drawn on the design canvas.
QRect InkOf(const ItemSpec& label, qv::Language language) {
    const std::string_view text = qv::Bilingual{label.zh, label.en}.in(language);
    if (text.empty()) return {};
    const QFontMetrics metrics(qv::skin::SkinFont(label.fontIndex));
    int flags = (label.textFormat & kTextCenter) ? Qt::AlignHCenter : (label.textFormat & kTextRight) ? Qt::AlignRight : Qt::AlignLeft;
    if (!(label.textFormat & kTextSingleLine)) flags |= Qt::TextWordWrap;
    return metrics.boundingRect(Q(label.rect), flags, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// The first pixel of a placed control that is not the frame's fill in the artwork drawn for
// the scale (the twice-size image at 2), or a null point when the control covers fill only.
QPoint OffTheFill(const QImage& art, const Rect& frame, const Rect& placed, int factor) {
    const QRgb fill = art.pixel((frame.left + frame.right) / 2 * factor, (frame.top + frame.bottom) / 2 * factor);
    for (int y = placed.top; y < placed.bottom; ++y)
        for (int x = placed.left; x < placed.right; ++x)
            if (!art.rect().contains(x, y) || art.pixel(x, y) != fill) return {x, y};
    return {};
}

std::vector<int> Pages(const WindowLayout& l) {
    if (l.window != WindowId::KeySettings) return {0};
    return {1, 2, 3, 4, 5, 6, 7};
}

}  // namespace

TEST(SkinControls, EveryControlFitsItsFrameAndClearsTheCaptionsInBothLanguages) {
    qv::skintest::App();
    qv::skin::Artwork art;
    QString error;
    ASSERT_TRUE(art.Load(QString::fromLatin1(qv::skin::Artwork::kLibraryName), &error)) << error.toStdString();
    for (const WindowLayout* l : AllLayouts())
        for (int model : hwi::ModelValues())
            for (int page : Pages(*l)) {
                SCOPED_TRACE(std::string(l->name) + " model " + std::to_string(model) + " page " + std::to_string(page));
                const auto controls = ControlsForPage(l->window, model, page);
                const auto items = ItemsForPage(l->window, model, page);
                qv::skin::SkinImages images;
                ASSERT_TRUE(art.ImagesFor(l->window, model, &images, &error, page < 1 ? 1 : page)) << error.toStdString();
                for (const ControlSpec& c : controls) {
                    // Placed as the window places it, the control covers nothing but the
                    // frame's fill: not its edge, not the outside of its rounded corners.
                    struct Scale {
                        float scale;
                        const QImage* art;
                        int factor;
                    };
                    for (const Scale& s : {Scale{1.0f, &images.normal, 1}, Scale{2.0f, &images.normal2x, 2}})
                        for (const qv::Language language : qv::kLanguages) {
                            if (!c.hasFrame() || c.kind == ControlKind::Bar) continue;
                            const Rect placed = qv::skin::PlaceInFrame(c.rectFor(language), c.frame, s.scale);
                            const QPoint off = OffTheFill(*s.art, c.frame, placed, s.factor);
                            EXPECT_TRUE(off.isNull()) << "control " << c.id << " " << qv::CodeOf(language) << " at scale "
                                                      << s.scale << " covers (" << off.x() << ", " << off.y() << ")";
                        }
                    for (const qv::Language language : qv::kLanguages) {
                        const Rect& r = c.rectFor(language);
                        EXPECT_GE(r.left, 0) << c.id;
                        EXPECT_LE(r.right, l->designWidth) << c.id;
                        EXPECT_GT(r.width(), 0) << c.id;
                        EXPECT_GT(r.height(), 0) << c.id;
                        if (c.hasFrame()) {
                            EXPECT_TRUE(Inside(r, c.frame)) << c.id << " " << qv::CodeOf(language);
                        }
                        for (const ItemSpec& label : items) {
                            if (!label.textOnly()) continue;
                            // Captions in the language shown must not run under the control,
                            // nor, in either language, across the frame drawn into the image.
                            const QRect ink = InkOf(label, language);
                            if (ink.isEmpty()) continue;
                            EXPECT_FALSE(ink.intersects(Q(r)))
                                << "control " << c.id << " covers label " << label.id << " " << qv::CodeOf(language);
                            if (c.hasFrame()) {
                                EXPECT_FALSE(ink.intersects(Q(c.frame)))
                                    << "frame of " << c.id << " crosses label " << label.id << " " << qv::CodeOf(language);
                            }
                        }
                    }
                    // Frames of one page never overlap.
                    for (const ControlSpec& other : controls)
                        if (&other != &c && c.hasFrame() && other.hasFrame() && !(other.frame == c.frame)) {
                            EXPECT_FALSE(Q(c.frame).intersects(Q(other.frame))) << c.id << " and " << other.id;
                        }
                }
            }
}

TEST(SkinControls, ControlRowsMatchTheirWindows) {
    // The numbers the windows place; the English edits of the macro page sit further right.
    const ControlSpec* value = nullptr;
    const auto macroPage = ControlsForPage(WindowId::KeySettings, 1, 2);
    for (const ControlSpec& c : macroPage)
        if (c.id == 1001) value = &c;
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->rectFor(qv::Language::Chinese), (Rect{472, 112, 508, 130}));
    EXPECT_EQ(value->rectFor(qv::Language::English), (Rect{485, 112, 521, 130}));
    // Pages 4..7 have no controls; every id of a window has one kind.
    for (int page = 4; page <= 7; ++page) EXPECT_TRUE(ControlsForPage(WindowId::KeySettings, 1, page).empty());
    for (const WindowLayout* l : AllLayouts())
        for (const ControlSpec& c : l->controls) {
            const ControlSpec* first = FindControl(l->window, c.id);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->kind, c.kind) << l->name << " " << c.id;
        }
}
