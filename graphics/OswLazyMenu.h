// A popup menu made when it is first asked for. Its items are actions that live from the start,
// so their checks and enabled states hold (and can be triggered) before the menu exists.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QMenu;

class TLazyMenu {
public:
    // Forgets the items and any menu made before: a menu of `parent` named `objectName`.
    void Reset(QWidget* parent, const QString& objectName = {});
    void Add(QAction* item);
    void AddSubmenu(const QString& title, const QList<QAction*>& items);
    // Called once, with the menu, when it is made.
    std::function<void(QMenu*)> OnMade;

    // The menu, made at the first call; nullptr once its parent is gone.
    QMenu* Get();

private:
    struct TEntry {
        QAction* item;
        QString title;  // of a submenu of `items` when `item` is null
        QList<QAction*> items;
    };
    QPointer<QWidget> parent_;
    QString name_;
    std::vector<TEntry> entries_;
    QPointer<QMenu> menu_;
};
