// What the main view leaves to the operator actions: the clicks and keys on its objects, the held
// press, the commands of its menus that switch pictures or start programs, and the making of the
// pop-up picture windows. The view calls these on the user-interface thread; the default does
// nothing and opens no window.
#pragma once

#include "platform/draw/geometry.h"

#include <QPoint>

#include <filesystem>
#include <string>

class QWidget;

namespace dcs::station {

class CPelmonView;

// What a pop-up window is opened with: its rectangle in screen pixels, the full path of its
// window file, the file name as stored in the object, the opening object's index and the title.
struct PopupRequest {
    CRect rect;
    std::filesystem::path windowFile;
    std::string fileName;
    int objectIndex = -1;
    std::string title;
};

class ViewActions {
public:
    virtual ~ViewActions() = default;
    // A new pop-up picture window, created and shown, or null; the view keeps it in its list and
    // deletes it when it reports its closing (OnPopupClosed).
    virtual QWidget* CreatePopupWindow(CPelmonView&, const PopupRequest&) { return nullptr; }
    // Mouse and keys on the picture (logical points).
    virtual void OnLButtonDown(CPelmonView&, unsigned /*flags*/, QPoint) {}
    virtual void OnLButtonUp(CPelmonView&, unsigned /*flags*/, QPoint) {}
    virtual void OnLButtonDblClk(CPelmonView&, unsigned /*flags*/, QPoint) {}
    // Before the view's own pointer handling (a held button is released when left).
    virtual void OnMouseMove(CPelmonView&, QPoint) {}
    virtual void OnKeyDown(CPelmonView&, int /*key*/) {}
    // A command of the picture menu or the keypad command; true when handled.
    virtual bool OnCommand(CPelmonView&, int /*id*/) { return false; }
    // A tick of a timer the actions started on the view (other than 1 and 2).
    virtual void OnTimer(CPelmonView&, int /*id*/) {}
    // The operator chose a picture in the browse dialog: the point window goes off.
    virtual void OnPictureBrowsed(CPelmonView&) {}
    // The view goes (the program ends): what the actions hold ends (a held command is released).
    virtual void OnViewGone(CPelmonView&) {}
};

} // namespace dcs::station
