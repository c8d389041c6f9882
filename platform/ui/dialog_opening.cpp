// The selection of the offered text when a dialog opens.
#include "platform/ui/dialog_opening.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace dcs::ui {

namespace {

// The rule's object name, by which a second installation finds the first.
constexpr const char* kRuleName = "dcsDialogOpeningSelection";
// The object name of the watch a dialog gets when the keyboard first enters it.
constexpr const char* kWatchName = "dcsDialogOpeningWatch";

void selectOffered(QLineEdit* edit)
{
    if (edit && !edit->isReadOnly() && !edit->hasSelectedText())
        edit->selectAll();
}

// Selects the text of `widget`, which gets the keyboard as its dialog opens.
void selectAtOpening(QWidget* widget)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (!spin->isReadOnly())
            spin->selectAll();
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable())
            selectOffered(combo->lineEdit());
        return;
    }
    selectOffered(qobject_cast<QLineEdit*>(widget));
}

// Whether a dialog has been shown since the keyboard last entered it. It follows the shown state of
// the dialog's window through the window's signal, so that nothing here reads an event: the events
// of a window thread include calls that worker threads post, which are theirs until delivered.
class OpeningWatch : public QObject {
public:
    OpeningWatch(QDialog& dialog, QWindow* window) : QObject(&dialog), m_window(window)
    {
        setObjectName(kWatchName);
        if (window)
            connect(window, &QWindow::visibleChanged, this, [this](bool shown) { m_opening = shown; });
    }

    // The watch of `dialog`, made anew when the dialog has another window than the one watched (a
    // window made anew is one being shown); `made` tells which.
    static OpeningWatch& of(QDialog& dialog, bool& made)
    {
        QWindow* window = dialog.windowHandle();
        auto* watch = dynamic_cast<OpeningWatch*>(dialog.findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly));
        made = !watch || watch->m_window != window;
        if (made) {
            delete watch;
            watch = new OpeningWatch(dialog, window);
        }
        return *watch;
    }

    // True once after each showing of the dialog.
    bool takeOpening() { return std::exchange(m_opening, false); }

private:
    QPointer<QWindow> m_window;
    bool m_opening = false;
};

// Hears where the keyboard goes. A dialog the keyboard enters for the first time is opening; so is
// one shown again since the keyboard was last in it.
class DialogOpeningRule : public QObject {
public:
    explicit DialogOpeningRule(QApplication& app) : QObject(&app)
    {
        setObjectName(kRuleName);
        connect(&app, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) { onFocusChanged(now); });
    }

private:
    static void onFocusChanged(QWidget* now)
    {
        auto* dialog = now ? qobject_cast<QDialog*>(now->window()) : nullptr;
        if (!dialog || dialog == now)
            return;
        bool first = false;
        OpeningWatch& watch = OpeningWatch::of(*dialog, first);
        if (watch.takeOpening() || first)
            selectAtOpening(now);
    }
};

} // namespace

void installDialogOpeningSelection()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || app->findChild<QObject*>(kRuleName, Qt::FindDirectChildrenOnly))
        return;
    new DialogOpeningRule(*app);
}

} // namespace dcs::ui
