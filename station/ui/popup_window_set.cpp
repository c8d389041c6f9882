// The main view's pop-up action windows.
#include "station/ui/popup_window_set.h"

#include "graphics/model/clickable.h"
#include "station/objects/cond_pop.h"
#include "station/ui/message_box.h"
#include "station/ui/popup_clicks.h"

namespace dcs::station::ui {

PopupWindowSet::PopupWindowSet(PopupStation& station, QWidget* owner,
                               std::function<std::vector<const graphics::DrawObjectList*>()> lists)
    : m_station(station), m_owner(owner), m_lists(std::move(lists))
{
}

PopupWindowSet::~PopupWindowSet()
{
    CloseAll();
}

// Takes the rectangle, name and flag from either kind of opener; an object of neither kind gives
// false without a message. The flag points into the opener, which must outlive this call.
bool PopupWindowSet::Open(graphics::CDraw& opener)
{
    CRect rect;
    std::string name;
    int* flag = nullptr;
    if (auto* c = dynamic_cast<CCondPopDlg*>(&opener)) {
        rect = c->windowRect;
        name = c->windowName;
        flag = &c->windowOpen;
    } else if (auto* k = dynamic_cast<graphics::ClickableObject*>(&opener); k && WindowOpenFlag(opener)) {
        rect = k->popupRect;
        name = k->windowName;
        flag = WindowOpenFlag(opener);
    } else {
        return false;
    }
    // A closed window counts until its notice has been handled. With 9 listed a tenth opens; with
    // 10 the next is refused.
    if (Count() >= kMaxOpenPopups) {
        ShowMessage(m_owner, kTooManyPopups);
        return false;
    }
    auto* window = new CPopupActionDlg(m_station);
    window->position = rect;
    window->fileName = name;
    window->objectIndex = opener.index;
    window->SetOwner(m_owner, [this](int index, PopupPictureWindow*) { OnPopupClosed(index); });
    // The list owns the window from here: OnPopupClosed or CloseAll deletes it.
    m_windows.push_back(window);
    window->Create();
    *flag = 1;
    return true;
}

// Matches by object index alone, so the flag is cleared in every list given, and each window with
// that index is dropped.
void PopupWindowSet::OnPopupClosed(int objectIndex)
{
    for (const graphics::DrawObjectList* list : m_lists())
        if (list)
            ClearWindowOpen(*list, objectIndex);
    std::erase_if(m_windows, [objectIndex](CPopupActionDlg* w) {
        if (w->objectIndex != objectIndex)
            return false;
        // Deleted from the event loop, not inside the notice that concerns it.
        w->deleteLater();
        return true;
    });
}

void PopupWindowSet::CloseAll()
{
    for (CPopupActionDlg* w : m_windows) {
        // Silences the notice before close(), so OnPopupClosed is not called for these windows and
        // the list is not changed during the loop.
        w->SetOwner(nullptr, {});
        w->close();
        delete w;
    }
    m_windows.clear();
}

} // namespace dcs::station::ui
