// The drawing of the tool buttons' pictures, shared by the program and the build step that
// stores their pixels.
#pragma once

#include <QPixmap>
#include <QString>

#include <string>
#include <vector>

constexpr int kToolIconSize = 24;

// The names of all pictures, in order.
std::vector<std::string> OswToolIconNames();

// True when the picture writes text in the application's font.
bool OswToolIconWritesText(const std::string& name);

// The picture drawn at kToolIconSize pixels; null for an unknown name.
QPixmap OswDrawToolIcon(const std::string& name);

// What names the application's font, which the pictures with text depend on.
QString OswToolIconFontKey();
