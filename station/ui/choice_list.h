// The list of the stations' browse dialogs from which the operator chooses one name: an entry is
// drawn as chosen only while it is the chosen one, and what the dialog takes is that entry.
#pragma once

#include <QListWidget>

#include <string>

namespace dcs::station::ui {

class ChoiceList : public QListWidget {
public:
    explicit ChoiceList(QWidget* parent = nullptr);

    // The text of the chosen entry; empty when none is chosen.
    std::string ChosenText() const;

protected:
    // A list takes its first entry as its current one when it gets the focus from the keyboard or
    // a dialog opening, and draws it as if it were chosen; here no entry is current until one is
    // chosen.
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace dcs::station::ui
