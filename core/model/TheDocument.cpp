// The program-wide document and the lookups that read its key tables.
#include "core/model/ConfigDocument.h"

ConfigDocument& TheDocument() {
    // Constructed on first use, destroyed at exit after the windows are gone; closing the
    // device goes with it.
    static ConfigDocument document;
    return document;
}

std::wstring KeyNameOf(int code, bool withDirection) { return KeyNameOf(TheDocument(), code, withDirection); }

std::wstring KeyNameOfHw(int hw) { return KeyNameOfHw(TheDocument(), hw); }

int HwFromStepText(std::wstring_view text) { return HwFromStepText(TheDocument(), text); }
