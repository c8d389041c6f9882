// Checks that a window of its own belongs to its owner's window, for window tests.
#pragma once

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

class QWidget;

namespace dcs::ui::testing {

// Whether `window` is a shown tool window or dialog whose transient parent is the window of
// `owner`: what makes a window manager keep it above its owner.
::testing::AssertionResult ownedWindowShown(const QWidget& window, const QWidget& owner);

// While it lives, notes every window of the application that is shown while the window it belongs
// to is not: a window manager keeps a window above its owner only when it met the owner first.
class OwnerShownFirst : public QObject {
public:
    OwnerShownFirst();
    ~OwnerShownFirst() override;

    // The object names (else titles) of the windows shown before their owners.
    QStringList shownBeforeOwner;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace dcs::ui::testing
