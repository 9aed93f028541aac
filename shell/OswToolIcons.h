// Pictures of the main window's tool buttons.
#pragma once

#include <QIcon>
#include <QString>

// The picture of a tool button by its name ("btnNew", "sbZoomIn", ...); null for an unknown name.
QIcon OswToolIcon(const QString& buttonName);

// The program's own icon (a frame on two supports), for the program and its windows.
QIcon OswProgramIcon();
