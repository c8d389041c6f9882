// Checks of windows that belong to another.
#include "platform/ui/testing/owned_window.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace dcs::ui::testing {

namespace {

QString nameOf(const QWidget& window)
{
    // The object name comes first because it stays the same whatever the title shows.
    return window.objectName().isEmpty() ? window.windowTitle() : window.objectName();
}

} // namespace

::testing::AssertionResult ownedWindowShown(const QWidget& window, const QWidget& owner)
{
    const std::string name = nameOf(window).toStdString();
    if (!window.isWindow())
        return ::testing::AssertionFailure() << name << " is not a window of its own";
    const Qt::WindowType type = window.windowType();
    if (type != Qt::Tool && type != Qt::Dialog)
        return ::testing::AssertionFailure() << name << " is neither a tool window nor a dialog";
    if (!window.isVisible())
        return ::testing::AssertionFailure() << name << " is not shown";
    const QWindow* handle = window.windowHandle();
    // The owner may be a widget inside a window; such a widget usually has no handle of its own,
    // so its top-level window is asked.
    const QWindow* ownerHandle = owner.window()->windowHandle();
    // Tested before the comparison: a window that was never created has a null handle, and a
    // missing parent would otherwise equal a missing owner.
    if (!handle || !ownerHandle)
        return ::testing::AssertionFailure() << name << " or its owner has no window";
    if (handle->transientParent() != ownerHandle)
        return ::testing::AssertionFailure() << name << " has "
                                             << (handle->transientParent() ? "another window" : "no window")
                                             << " as its transient parent";
    return ::testing::AssertionSuccess();
}

// A filter on the application sees the events of all objects in its thread, so the application
// must exist before this object and outlive it.
OwnerShownFirst::OwnerShownFirst() { QApplication::instance()->installEventFilter(this); }

OwnerShownFirst::~OwnerShownFirst() { QApplication::instance()->removeEventFilter(this); }

bool OwnerShownFirst::eventFilter(QObject* watched, QEvent* event)
{
    // The isWidgetType test is what makes the static_cast below valid.
    if (watched->isWidgetType() && event->type() == QEvent::Show) {
        const auto* widget = static_cast<const QWidget*>(watched);
        // A dialog shown while its parent's main window is still hidden is noted; a window without
        // a parent has no owner to wait for. Each such show adds an entry, so a name can appear
        // twice.
        if (widget->isWindow() && widget->parentWidget() && !widget->parentWidget()->window()->isVisible())
            shownBeforeOwner.push_back(nameOf(*widget));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace dcs::ui::testing
