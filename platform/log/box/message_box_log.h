// Messages of a window program in modal message boxes: the system's captions, icons and button
// texts ("确定", "取消", "是(Y)", "否(N)"); questions return the button pressed. Boxes are shown
// on the program's main thread, also when a worker thread asks, and are said on standard error as
// they open; without a QApplication the messages go to standard error alone and questions take the
// log's default answer.
#pragma once

#include "platform/log/log.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

namespace dcs {

class MessageBoxLog : public Log {
public:
    // Boxes open over `parent` (none: on their own). A message without a caption takes
    // `programCaption`, or the application's display name when that is empty too.
    explicit MessageBoxLog(QWidget* parent = nullptr, std::string programCaption = {});

    void Show(const Message& message) override;
    Answer Ask(const Message& message, Buttons buttons) override;

    void setParent(QWidget* parent) { m_parent = parent; }
    QString captionOf(const Message& message) const;

private:
    Answer run(const Message& message, Buttons buttons);

    QPointer<QWidget> m_parent;
    std::string m_programCaption;
    StreamLog m_fallback;
};

// The box of a message, built but not shown (MessageBoxLog shows it; pictures of boxes too).
std::unique_ptr<QMessageBox> makeMessageBox(const Message& message, Buttons buttons, const QString& caption,
                                            QWidget* parent = nullptr);
// The answer of the button a box was closed with.
Answer answerOf(QMessageBox::StandardButton button);
// Shows a box modally and returns the button it was closed with. Its caption and text go to
// standard error first, as one line: a program that nobody watches (offscreen, under a supervising
// script) says what it waits for.
QMessageBox::StandardButton execMessageBox(QMessageBox& box);

} // namespace dcs
