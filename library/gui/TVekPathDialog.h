// Non-visual component that lets the user choose a folder in a folder browser: a title, a start
// folder, an optional status line, and notifications when the browser opens and the selection moves.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include <QFileDialog>
class QLabel;

enum TRootItem { riMyComputer, riDesktop };

class TVekPathDialog : public QObject {
    Q_OBJECT
public:
    explicit TVekPathDialog(QObject* owner = nullptr);

    // Shows the browser modally; true when a folder was chosen (then in Directory).
    bool Execute();

    QFileDialog* Handle() const { return FHandle; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }
    const QString& Directory() const { return FDirectory; }
    // Without one trailing separator; empty means the process's current folder. Selected at once
    // while the browser is open.
    void SetDirectory(const QString& value);
    bool ShowStatus() const { return FShowStatus; }
    void SetShowStatus(bool value) { FShowStatus = value; }
    const QString& StatusText() const { return FStatusText; }
    // Shown at once while the browser is open with a status line.
    void SetStatusText(const QString& value);
    TRootItem RootItem() const { return FRootItem; }
    void SetRootItem(TRootItem item) { FRootItem = item; }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    std::function<void(TVekPathDialog*)> OnShow;
    std::function<void(TVekPathDialog*, const QString&)> OnSelect;

    // Runs the browser modally and returns its result (QDialog::Accepted or Rejected); tests
    // replace it to answer the browser by script. Empty: the browser's own exec.
    static void SetRunner(std::function<int(QFileDialog&)> runner);

private:
    // Calls a handler; an exception is shown as a plain message and goes no further.
    void Guarded(const std::function<void()>& call);

    QPointer<QFileDialog> FHandle;
    QLabel* FStatusLabel = nullptr;
    QString FTitle;
    QString FDirectory;
    bool FShowStatus = false;
    QString FStatusText;
    TRootItem FRootItem = riMyComputer;
    int FTag = 0;
};
