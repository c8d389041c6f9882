// The notification-area icon of the background programs: one icon record (id, owner window,
// callback message, icon, tip) handed to the desktop's notification area, and the mouse messages it
// sends back to the owner as a posted event.
#pragma once

#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QMenu;
class QWidget;

namespace dcs::ui {

// Mouse messages as the notification area reports them.
inline constexpr unsigned kTrayMouseMove = 512;
inline constexpr unsigned kTrayLeftButtonDown = 513;
inline constexpr unsigned kTrayLeftButtonUp = 514;
inline constexpr unsigned kTrayLeftDoubleClick = 515;
inline constexpr unsigned kTrayRightButtonUp = 517;
inline constexpr unsigned kTrayMiddleButtonUp = 520;

// The first user message number; callback messages are given above it (WM_USER + 1000).
inline constexpr unsigned kUserMessage = 0x0400;

// What the icon record holds. The size field stays as the stored record has it.
struct TrayIconRecord {
    static constexpr std::uint32_t kSize = 88;
    static constexpr unsigned kMessageFlag = 1, kIconFlag = 2, kTipFlag = 4;
    static constexpr int kTipLength = 64;
    std::uint32_t size = kSize;
    QPointer<QWidget> window;
    unsigned id = 0;
    unsigned flags = 0;
    unsigned callbackMessage = 0;
    QIcon icon;
    QString tip;
};

// The callback message posted to the owner window: message number, icon id, mouse message.
class TrayCallbackEvent : public QEvent {
public:
    TrayCallbackEvent(unsigned message, unsigned id, unsigned mouseMessage);
    static QEvent::Type eventType();
    unsigned message() const { return m_message; }
    unsigned id() const { return m_id; }
    unsigned mouseMessage() const { return m_mouseMessage; }

private:
    unsigned m_message, m_id, m_mouseMessage;
};

// The desktop side of the notification area: adds, changes and removes one icon and reports its
// mouse messages through the record's callback. The real one uses Qt's system tray icon and fails
// where the desktop has no notification area; tests give their own.
class TrayShell {
public:
    enum class Call { Add, Modify, Delete };
    virtual ~TrayShell() = default;
    virtual bool notify(Call call, const TrayIconRecord& record) = 0;
};
std::unique_ptr<TrayShell> makeDesktopTrayShell();

// Posts the record's callback message for a mouse message, when the record asks for callbacks.
void postTrayCallback(const TrayIconRecord& record, unsigned mouseMessage);

class CTrayIcon {
public:
    explicit CTrayIcon(unsigned iconId, std::unique_ptr<TrayShell> shell = makeDesktopTrayShell());
    virtual ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    void SetNotificationWnd(QWidget* window, unsigned message);
    // The program's icon resource of this id (none for 0 or an id the program has not registered).
    bool SetIcon(unsigned iconResourceId);
    // A null icon removes the shown one; a tip of more than 64 characters is cut.
    bool SetIcon(const QIcon& icon, const QString* tip = nullptr);
    // Right button released: the first submenu of the menu resource of the icon's id at the cursor,
    // its first item the default; left double click: that first item's command.
    virtual long OnTrayNotification(unsigned id, unsigned mouseMessage);

    const TrayIconRecord& record() const { return m_record; }
    bool shown() const { return !m_record.icon.isNull(); }

    // The program's resources: icons and menus by id.
    static void RegisterIconResource(unsigned id, const QIcon& icon);
    static void RegisterMenuResource(unsigned id, std::function<std::unique_ptr<QMenu>()> load);
    static QIcon LoadIconResource(unsigned id);
    static std::unique_ptr<QMenu> LoadMenuResource(unsigned id);

private:
    TrayIconRecord m_record;
    std::unique_ptr<TrayShell> m_shell;
    std::unique_ptr<QMenu> m_menu; // the loaded menu while it is tracked
};

} // namespace dcs::ui
