#pragma once
// Geometry of the skinned scroll bar along its axis, as plain integers: where the arrows,
// page areas and thumb lie for a bar of a given length, cell size and scroll state.
namespace qv::skin {

struct ScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int trackPos = -1;  // -1: no drag in progress
};

// Parts use the platform's scroll codes.
enum ScrollCode : int {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
};

struct ScrollGeometry {
    int freeLength = 0;  // m: length between the arrows
    int thumb = 0;       // T
    int positions = 0;   // R = max - min - page + 1, never below 0
    int arrow = 0;       // A
    int offset = 0;      // O: thumb start within the free length
};

// forHitTest: the hit test counts the whole free length as thumb when nothing can scroll.
ScrollGeometry ComputeScrollGeometry(int cell, int length, const ScrollInfo& info, bool forHitTest);

struct Span {
    int begin = 0;
    int end = 0;
    bool contains(int v) const { return v >= begin && v < end; }
};
// The part's extent along the axis (part rectangles: the painting geometry).
Span PartSpan(int cell, int length, const ScrollInfo& info, int part);
// The part under a coordinate along the axis; -1 for a negative coordinate.
int ScrollHitTest(int cell, int length, const ScrollInfo& info, int along);
// The track position while dragging the thumb `delta` pixels from where it was taken.
int DragTrackPos(int cell, int length, const ScrollInfo& info, int dragStartPos, int delta);
// Grows or shrinks the range by delta and pulls the position back inside it.
void AdjustRange(ScrollInfo& info, int delta);
// The highest position the thumb can reach: max - min - page + 1.
int LastPosition(const ScrollInfo& info);

}  // namespace qv::skin
