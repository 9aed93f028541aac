// A popup menu made when it is first asked for, and its items, each made with its menu (or when
// first asked for): their checks, enabled states and status texts hold before they are made.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QMenu;

// A menu item of `owner`; its action is made at the first Get().
class TLazyAction {
public:
    TLazyAction(QObject* owner, const QString& text, std::function<void()> onTriggered, bool checkable = false);

    const QString& Text() const { return text_; }
    bool IsChecked() const;
    void SetChecked(bool on);
    void SetEnabled(bool on);
    void SetStatusTip(const QString& tip);
    QAction* Get();

private:
    QObject* owner_;
    QString text_, tip_;
    std::function<void()> onTriggered_;
    bool checkable_, checked_ = false, enabled_ = true;
    QPointer<QAction> action_;
};

class TLazyMenu {
public:
    // Forgets the items and any menu made before: a menu of `parent` named `objectName`.
    void Reset(QWidget* parent, const QString& objectName = {});
    void Add(TLazyAction* item);
    void AddSubmenu(const QString& title, const QList<TLazyAction*>& items);
    // Called once, with the menu, when it is made.
    std::function<void(QMenu*)> OnMade;

    // The menu, made at the first call; nullptr once its parent is gone.
    QMenu* Get();

private:
    struct TEntry {
        TLazyAction* item;
        QString title;  // of a submenu of `items` when `item` is null
        QList<TLazyAction*> items;
    };
    QPointer<QWidget> parent_;
    QString name_;
    std::vector<TEntry> entries_;
    QPointer<QMenu> menu_;
};
