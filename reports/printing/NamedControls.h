// A button-like control with its text and object name, for the printing dialogs.
#pragma once

#include <QString>
#include <QWidget>

template <class T>
T* NamedControl(QWidget* parent, const char* text, const char* name)
{
    auto* c = new T(QString::fromUtf8(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
