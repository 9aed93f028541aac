// Up-down arrow buttons bound to a number edit.
#include "tables/dialogs/TUpDown.h"

#include "library/base/VekLib.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

// Steps a whole number up or down between two limits, by two arrow buttons or by the arrow keys in
// an associated edit. Both ways end in Step, which reads the position, clamps the new one, writes
// it back and signals a real change. With an edit attached its text is the position, so typed
// input counts; FPosition serves when there is none. The buttons take no focus, so the edit keeps
// it during clicks.
TUpDown::TUpDown(QWidget* parent) : QWidget(parent)
{
    btnUp = new QToolButton(this);
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnUp->setArrowType(Qt::UpArrow);
    btnUp->setAutoRepeat(true);
    btnUp->setFocusPolicy(Qt::NoFocus);
    btnDown = new QToolButton(this);
    btnDown->setObjectName(QStringLiteral("btnDown"));
    btnDown->setArrowType(Qt::DownArrow);
    btnDown->setAutoRepeat(true);
    btnDown->setFocusPolicy(Qt::NoFocus);
    connect(btnUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(btnDown, &QToolButton::clicked, this, [this] { Step(-1); });
    resize(17, 21);
}

void TUpDown::SetAssociate(QLineEdit* edit)
{
    // The former edit must lose the filter, or its arrow keys would go on being watched.
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    FAssociate = edit;
    if (FAssociate)
        FAssociate->installEventFilter(this);
}

void TUpDown::SetMin(int value)
{
    FMin = value;
    // A limit pushes the other along to keep FMin at or below FMax, which the clamp requires: a
    // minimum of 10 with a maximum of 5 makes both 10.
    FMax = std::max(FMax, FMin);
}

void TUpDown::SetMax(int value)
{
    FMax = value;
    FMin = std::min(FMin, FMax);
}

int TUpDown::Clamp(int value) const
{
    return std::clamp(value, FMin, FMax);
}

int TUpDown::Position() const
{
    if (!FAssociate)
        return Clamp(FPosition);
    return VekStrToInt(FAssociate->text().trimmed().toStdString(), FMin, FMax);
}

void TUpDown::SetPosition(int value)
{
    FPosition = Clamp(value);
    if (FAssociate)
        FAssociate->setText(QString::number(FPosition));
}

void TUpDown::Step(int delta)
{
    const int old = Position();
    const int next = Clamp(old + delta);
    SetPosition(next);
    // At a limit nothing is signalled: with a maximum of 10, a step up from 10 stays at 10.
    if (next != old)
        emit Changed();
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FAssociate && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Reporting the key as handled keeps it from the edit. Other keys, and the arrows
            // while this control is disabled, go on to the edit as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The lower button takes the odd pixel: a height of 21 is split into 10 and 11.
    const int half = height() / 2;
    btnUp->setGeometry(0, 0, width(), half);
    btnDown->setGeometry(0, half, width(), height() - half);
}
