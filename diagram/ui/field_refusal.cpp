// A refused field given back to the keyboard.
#include "diagram/ui/field_refusal.h"

namespace dcs::diagram {

void RefuseField(Log& log, const Message& message, QLineEdit& field, const std::optional<QString>& putBack)
{
    log.Show(message);
    if (putBack)
        field.setText(*putBack);
    field.setFocus();
    field.selectAll();
}

} // namespace dcs::diagram
