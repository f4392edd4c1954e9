#pragma once
// The skinned windows as a screen reader sees them: every window is a dialog whose children are
// its child controls, the items that act (buttons, keys, tabs, radios), a list for each group
// of list rows (the rows are its children), the labels that caption nothing, and the bars it
// paints. Names, roles, states and the press action come
// from SkinWindow, so a window adds names, never accessibility code of its own.
#include <QAccessible>

#include "core/layout/LayoutTypes.h"

namespace qv::skin {

class SkinWindow;
struct SkinItem;

// Installs the interface factory once; every SkinWindow does it when made.
void InstallSkinAccessibility();

// The role a screen reader gives an item.
QAccessible::Role RoleOf(const SkinItem& item);

// Sends a screen reader an event (Focus, NameChanged, StateChanged) about the item at this
// index; nothing when no screen reader listens.
void AnnounceItem(SkinWindow* window, int index, QAccessible::Event event);
// The same for a bar control's new value.
void AnnounceBar(const SkinWindow* window, int barId);

}  // namespace qv::skin
