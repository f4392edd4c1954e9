// A list's profile form built element by element in a MarkupDocument (AddElement, SetAttribute,
// Enter, Leave): the reference the one-pass writer is held to, and a deep comparison of lists.
#pragma once

#include "core/model/ActionList.h"
#include "core/profile/MarkupDocument.h"
#include "core/profile/Profile.h"

inline void BuildListElements(qv::MarkupDocument& xml, const ActionList& list, int depthLeft = kMaxListDepth) {
    xml.AddElement(L"List");
    xml.SetAttribute(L"SizeOfView", list.SizeOfView);
    xml.SetAttribute(L"ViewStartAt", list.ViewStartAt);
    xml.SetAttribute(L"CursorPos", list.CursorPos);
    xml.SetAttribute(L"Cycles", list.Cycles);
    xml.SetAttribute(L"IsAutoInterval", list.IsAutoInterval ? 1 : 0);
    xml.SetAttribute(L"Delay", list.Delay);
    xml.SetAttribute(L"PlayMode", list.PlayMode);
    xml.EnterElement();
    for (int i = 0; i < list.ItemCount(); ++i) {
        xml.AddElement(L"x");
        xml.SetAttribute(L"ID", i);
        xml.SetAttribute(L"t1", list.NameAt(i));
        xml.EnterElement();
        if (depthLeft > 1) BuildListElements(xml, list.ChildAt(i), depthLeft - 1);
        xml.LeaveElement();
    }
    xml.LeaveElement();
}
