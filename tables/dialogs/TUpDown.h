// A pair of small arrow buttons bound to a number edit: each click steps the edit's whole number
// by one within Min..Max and writes it back; the arrow keys in the edit do the same.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    // The edit whose text the control reads and writes (nullptr unbinds).
    void SetAssociate(QLineEdit* edit);
    QLineEdit* Associate() const { return FAssociate; }
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    // The value of the edit's text, clamped to Min..Max (text that is no number counts as Min).
    int Position() const;
    void SetPosition(int value);

    // One step up (+1) or down (-1), stopping at the limits.
    void Step(int delta);

    QToolButton* btnUp = nullptr;
    QToolButton* btnDown = nullptr;

signals:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Clamp(int value) const;
    QLineEdit* FAssociate = nullptr;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
};
