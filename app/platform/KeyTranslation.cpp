/*
 * Translates keys into VirtualKey values using one table whose rows tie together an evdev code, a
 * Qt key, a vk value and an extended flag. Both lookups scan the rows in order and return the
 * first match, copying the row's evdev, vk and extended values into the result. Keys that Qt does
 * not tell apart, such as the right-hand modifiers and the keypad, have no Qt key in their rows
 * and are reachable only by evdev code.
 */
#include "app/platform/KeyTranslation.h"

#include <array>

#include <Qt>

namespace qv {
namespace {

// One physical key as seen by the three code systems.
struct Row {
    std::uint32_t evdev;
    int qtKey;  // 0: reached by scan code only (the right-hand twin of a modifier)
    std::uint32_t vk;
    // This flag tells apart rows that share a vk value: evdev 28 and 96 both carry 0x0D and differ
    // only in this flag.
    bool extended;
};

// clang-format off
constexpr Row kRows[] = {
    {1, Qt::Key_Escape, 0x1B, false},
    {2, Qt::Key_1, 0x31, false}, {3, Qt::Key_2, 0x32, false}, {4, Qt::Key_3, 0x33, false},
    {5, Qt::Key_4, 0x34, false}, {6, Qt::Key_5, 0x35, false}, {7, Qt::Key_6, 0x36, false},
    {8, Qt::Key_7, 0x37, false}, {9, Qt::Key_8, 0x38, false}, {10, Qt::Key_9, 0x39, false},
    {11, Qt::Key_0, 0x30, false},
    {12, Qt::Key_Minus, 0xBD, false}, {13, Qt::Key_Equal, 0xBB, false},
    {14, Qt::Key_Backspace, 0x08, false}, {15, Qt::Key_Tab, 0x09, false},
    {16, Qt::Key_Q, 0x51, false}, {17, Qt::Key_W, 0x57, false}, {18, Qt::Key_E, 0x45, false},
    {19, Qt::Key_R, 0x52, false}, {20, Qt::Key_T, 0x54, false}, {21, Qt::Key_Y, 0x59, false},
    {22, Qt::Key_U, 0x55, false}, {23, Qt::Key_I, 0x49, false}, {24, Qt::Key_O, 0x4F, false},
    {25, Qt::Key_P, 0x50, false}, {26, Qt::Key_BracketLeft, 0xDB, false},
    {27, Qt::Key_BracketRight, 0xDD, false}, {28, Qt::Key_Return, 0x0D, false},
    {29, Qt::Key_Control, 0xA2, false},
    {30, Qt::Key_A, 0x41, false}, {31, Qt::Key_S, 0x53, false}, {32, Qt::Key_D, 0x44, false},
    {33, Qt::Key_F, 0x46, false}, {34, Qt::Key_G, 0x47, false}, {35, Qt::Key_H, 0x48, false},
    {36, Qt::Key_J, 0x4A, false}, {37, Qt::Key_K, 0x4B, false}, {38, Qt::Key_L, 0x4C, false},
    {39, Qt::Key_Semicolon, 0xBA, false}, {40, Qt::Key_Apostrophe, 0xDE, false},
    {41, Qt::Key_QuoteLeft, 0xC0, false}, {42, Qt::Key_Shift, 0xA0, false},
    {43, Qt::Key_Backslash, 0xDC, false},
    {44, Qt::Key_Z, 0x5A, false}, {45, Qt::Key_X, 0x58, false}, {46, Qt::Key_C, 0x43, false},
    {47, Qt::Key_V, 0x56, false}, {48, Qt::Key_B, 0x42, false}, {49, Qt::Key_N, 0x4E, false},
    {50, Qt::Key_M, 0x4D, false}, {51, Qt::Key_Comma, 0xBC, false}, {52, Qt::Key_Period, 0xBE, false},
    {53, Qt::Key_Slash, 0xBF, false}, {54, 0, 0xA1, false}, {55, Qt::Key_Asterisk, 0x6A, false},
    {56, Qt::Key_Alt, 0xA4, false}, {57, Qt::Key_Space, 0x20, false},
    {58, Qt::Key_CapsLock, 0x14, false},
    {59, Qt::Key_F1, 0x70, false}, {60, Qt::Key_F2, 0x71, false}, {61, Qt::Key_F3, 0x72, false},
    {62, Qt::Key_F4, 0x73, false}, {63, Qt::Key_F5, 0x74, false}, {64, Qt::Key_F6, 0x75, false},
    {65, Qt::Key_F7, 0x76, false}, {66, Qt::Key_F8, 0x77, false}, {67, Qt::Key_F9, 0x78, false},
    {68, Qt::Key_F10, 0x79, false}, {69, Qt::Key_NumLock, 0x90, true},
    {70, Qt::Key_ScrollLock, 0x91, false},
    // The keypad: Qt reports keypad digits as plain digits plus a modifier; the scan code decides.
    {71, 0, 0x67, false}, {72, 0, 0x68, false}, {73, 0, 0x69, false}, {74, 0, 0x6D, false},
    {75, 0, 0x64, false}, {76, 0, 0x65, false}, {77, 0, 0x66, false}, {78, Qt::Key_Plus, 0x6B, false},
    {79, 0, 0x61, false}, {80, 0, 0x62, false}, {81, 0, 0x63, false}, {82, 0, 0x60, false},
    {83, 0, 0x6E, false},
    {86, Qt::Key_Less, 0xE2, false}, {87, Qt::Key_F11, 0x7A, false}, {88, Qt::Key_F12, 0x7B, false},
    {96, Qt::Key_Enter, 0x0D, true}, {97, 0, 0xA3, true}, {98, 0, 0x6F, true},
    {99, Qt::Key_Print, 0x2C, true}, {100, Qt::Key_AltGr, 0xA5, true},
    {102, Qt::Key_Home, 0x24, true}, {103, Qt::Key_Up, 0x26, true}, {104, Qt::Key_PageUp, 0x21, true},
    {105, Qt::Key_Left, 0x25, true}, {106, Qt::Key_Right, 0x27, true}, {107, Qt::Key_End, 0x23, true},
    {108, Qt::Key_Down, 0x28, true}, {109, Qt::Key_PageDown, 0x22, true},
    {110, Qt::Key_Insert, 0x2D, true}, {111, Qt::Key_Delete, 0x2E, true},
    {113, Qt::Key_VolumeMute, 0xAD, true}, {114, Qt::Key_VolumeDown, 0xAE, true},
    {115, Qt::Key_VolumeUp, 0xAF, true}, {119, Qt::Key_Pause, 0x13, false},
    {125, Qt::Key_Meta, 0x5B, true}, {126, 0, 0x5C, true}, {127, Qt::Key_Menu, 0x5D, true},
    {163, Qt::Key_MediaNext, 0xB0, true}, {164, Qt::Key_MediaTogglePlayPause, 0xB3, true},
    {165, Qt::Key_MediaPrevious, 0xB1, true}, {166, Qt::Key_MediaStop, 0xB2, true},
    {183, Qt::Key_F13, 0x7C, false}, {184, Qt::Key_F14, 0x7D, false}, {185, Qt::Key_F15, 0x7E, false},
    {186, Qt::Key_F16, 0x7F, false}, {187, Qt::Key_F17, 0x80, false}, {188, Qt::Key_F18, 0x81, false},
    {189, Qt::Key_F19, 0x82, false}, {190, Qt::Key_F20, 0x83, false}, {191, Qt::Key_F21, 0x84, false},
    {192, Qt::Key_F22, 0x85, false}, {193, Qt::Key_F23, 0x86, false}, {194, Qt::Key_F24, 0x87, false},
};
// clang-format on

VirtualKey FromRow(const Row& row) { return VirtualKey{row.vk, row.evdev, row.extended}; }

}  // namespace

// A linear scan over the table. A code with no row, such as 84, 85 or 101, gives nullopt.
std::optional<VirtualKey> VirtualKeyFromEvdev(std::uint32_t evdevCode) {
    for (const Row& row : kRows)
        if (row.evdev == evdevCode) return FromRow(row);
    return std::nullopt;
}

std::optional<VirtualKey> VirtualKeyFromQtKey(int qtKey) {
    // Zero is rejected first because many rows use 0 for "no Qt key"; otherwise a 0 would match
    // the first such row, evdev 54.
    if (qtKey == 0) return std::nullopt;
    // Each nonzero Qt key appears in at most one row, so Qt::Key_Control always maps to evdev 29
    // and never to its right-hand twin.
    for (const Row& row : kRows)
        if (row.qtKey == qtKey) return FromRow(row);
    return std::nullopt;
}

}  // namespace qv
