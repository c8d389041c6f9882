// The editor's questions and messages in message boxes: the prompt's caption (the program's
// caption when empty), icon, buttons and default button, with a beep first when it asks for one.
#pragma once

#include "history/editor/parvek_prompter.h"

#include <QPointer>
#include <QWidget>

namespace dcs::history {

class MessageBoxPrompter : public ParvekPrompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    Answer Ask(const Prompt& prompt) override;
    void setParent(QWidget* parent) { m_parent = parent; }

private:
    QPointer<QWidget> m_parent;
};

} // namespace dcs::history
