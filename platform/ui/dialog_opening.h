// What the keyboard meets when a dialog opens: the edit that takes it has its text selected, so that
// what is typed replaces what the dialog offers. Every window program installs this once in its main.
#pragma once

namespace dcs::ui {

// Installs the rule for the running application (again: no further effect). It acts only at a
// dialog's opening, on the widget that then gets the keyboard: a line edit (also a field of an IP
// address control), a spin box or an editable combo box. A read-only edit and an edit whose dialog
// already selected some of its text are left as they are; a click into an edit is never touched.
void installDialogOpeningSelection();

} // namespace dcs::ui
