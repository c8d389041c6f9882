// What Dovo's dialogs do with a field they refuse: the message, then the keyboard back in the field
// with its text selected, so that what is typed next replaces the refused text.
#pragma once

#include "platform/log/log.h"

#include <QLineEdit>

#include <optional>

namespace dcs::diagram {

// Shows `message`; `putBack`, when given, becomes the field's text again (a value shown before).
void RefuseField(Log& log, const Message& message, QLineEdit& field, const std::optional<QString>& putBack = {});

} // namespace dcs::diagram
