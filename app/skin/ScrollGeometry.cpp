/*
 * Lays out a scroll bar along one axis: an arrow cell at each end, a thumb sized by page over
 * range, and the track between them. Drawing, hit testing and dragging all derive from
 * ComputeScrollGeometry, so they agree; the sums use long long to avoid int overflow.
 */
#include "app/skin/ScrollGeometry.h"

#include <algorithm>

namespace qv::skin {

int LastPosition(const ScrollInfo& info) {
    // The last position the top of a page can take: min 0, max 99 and page 10 give 90.
    return static_cast<int>(static_cast<long long>(info.max) - info.min - info.page + 1);
}

ScrollGeometry ComputeScrollGeometry(int cell, int length, const ScrollInfo& info, bool forHitTest) {
    ScrollGeometry g;
    const long long m = std::max(0, length - 2 * cell);
    g.freeLength = static_cast<int>(m);
    const long long span = static_cast<long long>(info.max) - info.min + 1;
    long long thumb = 0;
    // An empty or inverted range has no thumb rather than a division by zero.
    if (m >= 6 && span > 0) {
        // Length 100 and cell 16 leave m 68; page 20 of span 100 gives 20*68/100 = 13 pixels.
        thumb = std::max<long long>(static_cast<long long>(std::max(info.page, 0)) * m / span, 6);
        thumb = std::min(thumb, m);  // a page larger than the range must not overrun the arrows
    }
    const long long positions = std::max<long long>(LastPosition(info), 0);
    // Hit testing keeps the thumb even when nothing can scroll; only drawing hides it.
    if (!forHitTest && positions == 0) thumb = 0;
    g.thumb = static_cast<int>(thumb);
    g.positions = static_cast<int>(positions);
    // A bar too short for two cells gives each arrow half of it.
    g.arrow = m == 0 ? length / 2 : cell;
    const long long p = info.trackPos != -1 ? info.trackPos : info.pos;
    long long offset = positions != 0 ? (m - thumb) * p / positions : (m - thumb) / 2;
    // The position is not clamped when set; the thumb still stays between the arrows.
    g.offset = static_cast<int>(std::clamp<long long>(offset, 0, m - thumb));
    return g;
}

Span PartSpan(int cell, int length, const ScrollInfo& info, int part) {
    const ScrollGeometry g = ComputeScrollGeometry(cell, length, info, false);
    const int a = g.arrow;
    switch (part) {
    case kLineUp: return {0, a};
    case kPageUp: return {a, a + g.offset};
    case kThumbTrack:
    case kThumbPosition: return {a + g.offset, a + g.offset + g.thumb};
    case kPageDown: return {a + g.offset + g.thumb, std::max(length - a, a + g.offset + g.thumb)};
    case kLineDown: return {length - a, length};
    default: return {};
    }
}

int ScrollHitTest(int cell, int length, const ScrollInfo& info, int along) {
    if (along < 0) return -1;
    const ScrollGeometry g = ComputeScrollGeometry(cell, length, info, true);
    const int a = g.arrow;
    if (along < a) return kLineUp;
    if (along < a + g.offset) return kPageUp;
    if (along < a + g.offset + g.thumb) return kThumbTrack;
    if (along < length - a) return kPageDown;
    return kLineDown;
}

int DragTrackPos(int cell, int length, const ScrollInfo& info, int dragStartPos, int delta) {
    const ScrollGeometry g = ComputeScrollGeometry(cell, length, info, true);
    const long long rest = static_cast<long long>(g.freeLength) - g.thumb;
    long long v = dragStartPos;
    // Pixels become positions: 90 positions over 68-13 = 55 free pixels turn an 11-pixel drag into
    // 18.
    if (rest != 0) v += static_cast<long long>(g.positions) * delta / rest;
    v = std::min<long long>(v, LastPosition(info));
    v = std::max<long long>(v, info.min);
    return static_cast<int>(v);
}

void AdjustRange(ScrollInfo& info, int delta) {
    info.max += delta;
    // A max below zero becomes page - 1, leaving a single page; pos is then pulled back into the
    // range.
    if (info.max < 0) info.max = info.page - 1;
    info.pos = std::min(info.pos, LastPosition(info));
    info.pos = std::max(info.pos, info.min);
}

}  // namespace qv::skin
