#pragma once
// Skinned pop-up menus: a QMenu that opens right under the skin element that was clicked, about
// as wide as the element, with items of a fixed height, in the element's colours.

#include <QAction>
#include <QMenu>
#include <functional>

#include "skin/skin.h"

namespace korvane {

// Receives the leaf item the user chose.
using MenuClickHandler = std::function<void(QAction* item)>;

constexpr int SkinnedMenuItemHeight = 19;
// Items of a menu opened at a very narrow element are this wide, so their captions stay legible.
constexpr int SkinnedMenuMinimumItemWidth = 40;

// Gives the menu and its submenus the skinned look and routes the triggering of every leaf, at
// any depth, to the handler; an item with a submenu only opens it. Only the left button chooses
// items. Preparing again after a rebuild replaces the earlier routing. A menu without items is
// left alone and gives false.
bool PrepareSkinnedMenu(QMenu& menu, MenuClickHandler clickHandler);

// Opens the menu with its top-left corner one pixel right of the element's left edge, on the
// line of its bottom edge (the element's Area on the skin's image). A prepared menu gets items
// (element width - 19) pixels wide, at least SkinnedMenuMinimumItemWidth and at most the
// screen's width, and 19 high (separators keep their own height), the element's text and back
// colours with the accent of the skins for the highlighted item, and the window's font.
// Returns after the menu closed, the chosen leaf's handler having run. Nothing opens when the
// skin has no image or the menu no items.
void PopupAtElement(QMenu& menu, const TSkin& skin, const TSkinButton& element);

}  // namespace korvane
