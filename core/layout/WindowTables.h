#pragma once
// One function per window returning its table; Layouts.cpp gathers them.
#include "core/layout/LayoutTypes.h"

namespace qv::layout {

const WindowLayout& MainWindowLayout();
const WindowLayout& ProgressLayout();
const WindowLayout& VirtualKeyboardLayout();
const WindowLayout& KeySettingsLayout();
const WindowLayout& FirmwareLayout();
const WindowLayout& BacklightLayout();
const WindowLayout& MultiKeyLayout();

}  // namespace qv::layout
