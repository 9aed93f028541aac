// Splash window shown at start: picture and version, closed by a 2-second timer or a click.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    QLabel* imSplash = nullptr;
    QLabel* lblVersion = nullptr;
    QTimer* tmrSplash = nullptr;

    static constexpr int kTimeoutMs = 2000;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
