// Progress window ("Voortgang"): made at start with the other windows, never shown; progress
// of calculations goes to the messages window.
#pragma once

#include <QWidget>

class TfrmProgress : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("frmProgress"));
        setWindowTitle(QStringLiteral("Voortgang"));
    }
};
