// Small signs to the user: the warning beep and the wait cursor.
#pragma once

namespace dcs::ui {

// The system's warning beep (nothing without a QApplication).
void beep();

// Shows the wait cursor over the program's windows while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace dcs::ui
