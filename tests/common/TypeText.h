// Typing any text into the focused widget with real key events.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// One key event per character, as a keyboard or input method delivers it: a character outside
// the basic plane arrives as one event carrying both halves of its surrogate pair.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}
