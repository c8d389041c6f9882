// Message boxes with the system's captions, icons and buttons.
#include "platform/log/box/message_box_log.h"

#include "platform/thread_call/thread_call.h"

#include <QApplication>
#include <QPushButton>
#include <QThread>

#include <cstdio>

namespace dcs {

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        break;
    }
    // Warning ends here, as does a value outside the enumeration.
    return QMessageBox::Warning;
}

void addButton(QMessageBox& box, QMessageBox::StandardButton button, const char* text)
{
    // Only the text is replaced: the button keeps its standard identity, by which run() later
    // finds out which one was clicked.
    box.addButton(button)->setText(QString::fromUtf8(text));
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const Message& message, Buttons buttons, const QString& caption,
                                            QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(caption);
    box->setText(QString::fromStdString(message.text));
    // Plain text keeps Qt from taking a message that holds something like "<b>" for markup.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(iconOf(message.kind));
    switch (buttons) {
    case Buttons::Ok:
        addButton(*box, QMessageBox::Ok, "确定");
        box->setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        addButton(*box, QMessageBox::Ok, "确定");
        addButton(*box, QMessageBox::Cancel, "取消");
        box->setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        // The "&" makes the letter after it the button's shortcut key and is not drawn.
        addButton(*box, QMessageBox::Yes, "是(&Y)");
        addButton(*box, QMessageBox::No, "否(&N)");
        box->setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::YesNoCancel:
        addButton(*box, QMessageBox::Yes, "是(&Y)");
        addButton(*box, QMessageBox::No, "否(&N)");
        addButton(*box, QMessageBox::Cancel, "取消");
        box->setDefaultButton(QMessageBox::Yes);
        break;
    }
    return box;
}

// The line is flushed before exec() because exec() blocks until the box is closed. Line breaks in
// the text become spaces so that one box stays one line.
QMessageBox::StandardButton execMessageBox(QMessageBox& box)
{
    QString line = box.windowTitle() + ": " + box.text();
    line.replace('\n', ' ');
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    std::fflush(stderr);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

Answer answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        // Takes Cancel itself and also NoButton or a button that makeMessageBox() never adds.
        return Answer::Cancel;
    }
}

MessageBoxLog::MessageBoxLog(QWidget* parent, std::string programCaption)
    : m_parent(parent), m_programCaption(std::move(programCaption))
{
}

QString MessageBoxLog::captionOf(const Message& message) const
{
    if (!message.caption.empty())
        return QString::fromStdString(message.caption);
    if (!m_programCaption.empty())
        return QString::fromStdString(m_programCaption);
    return QGuiApplication::applicationDisplayName();
}

void MessageBoxLog::Show(const Message& message) { run(message, Buttons::Ok); }

Answer MessageBoxLog::Ask(const Message& message, Buttons buttons) { return run(message, buttons); }

// The common path of Show() and Ask(). The caption, the box and the answer are all made in `show`,
// which runs on the main thread whichever thread called.
Answer MessageBoxLog::run(const Message& message, Buttons buttons)
{
    // The cast also fails for a plain QCoreApplication or QGuiApplication, under which widgets
    // cannot be made.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The caption is settled here because the fallback stream knows nothing of the program's
        // caption. The answer below comes from this log's own default, not from that of
        // m_fallback.
        m_fallback.Show(Message{message.text, captionOf(message).toStdString(), message.kind});
        return defaultAnswer(buttons);
    }
    auto show = [&] {
        auto box = makeMessageBox(message, buttons, captionOf(message), m_parent);
        execMessageBox(*box);
        // A box closed by code, through accept() for example, has no clicked button;
        // standardButton() then gives NoButton. For such a box YesNo yields No, OkCancel and
        // YesNoCancel yield Cancel, and Ok yields Ok.
        const auto clicked = box->standardButton(box->clickedButton());
        if (clicked != QMessageBox::NoButton)
            return answerOf(clicked);
        // Closed without a button: declined.
        return offers(buttons, Answer::Cancel) ? Answer::Cancel : buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    };
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return show();
    // Another thread's box is shown by the window thread, and this one waits for the answer.
    Answer answer = Answer::Cancel;
    // Both lambdas refer to locals of this call, so it must not return before the box is closed.
    // The main thread has to be processing events for the box to appear.
    runOnThread(*QCoreApplication::instance(), [&] { answer = show(); });
    return answer;
}

} // namespace dcs
