// ToolWindow: the base of Dovo's modeless tool windows (the find window, the module statistics
// window and the page list). It floats above the main frame; neither Enter nor Esc closes it; the
// window manager's close (its close button, Alt+F4) hides it and says so at once, so that the
// command's check mark follows; opened, it takes the keyboard.
#pragma once

#include <QDialog>

namespace dcs::diagram {

class ToolWindow : public QDialog {
    Q_OBJECT
public:
    explicit ToolWindow(QWidget* parent = nullptr);

    // Shows the window, makes it the active one and puts the keyboard into `field`.
    void ShowWithKeyboard(QWidget* field);

signals:
    // Hidden by the window manager's close.
    void closed();

public slots:
    void accept() override {}
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace dcs::diagram
