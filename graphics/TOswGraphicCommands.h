// The commands that the main window passes on to a window showing a drawing: the graphical
// input window and the drawing windows implement them.
#pragma once

#include "model/OswVar.h"

#include <string>

class TOswGraphicCommands {
public:
    virtual ~TOswGraphicCommands() = default;

    // Whole world, rectangle, in around a point, out around a point, previous view.
    virtual void sbZoomExtentsClick() = 0;
    virtual void sbZoomRectClick() = 0;
    virtual void sbZoomInClick() = 0;
    virtual void sbZoomOutClick() = 0;
    virtual void sbZoomBackClick() = 0;
    virtual void sbPrintClick() = 0;
    virtual void sbPreviewClick() = 0;
    // Copies the drawing to the clipboard.
    virtual void DoCopy() = 0;
    // Writes the drawing as a placeable metafile; 0 on success.
    virtual int ExportWMF(const std::string& fileName, bool placeable) = 0;
    // The window's first graph control writes its drawing as DXF; 0 on success, -1 when the
    // file could not be written.
    virtual int DXFWriteFile(const std::string& fileName) = 0;
    // Shows the window's values in the program's current units.
    virtual void UnitsUpdate() {}
    // The window became the active child: it enables the main window's commands it serves.
    virtual void FormActivate() {}

    // The window's print button: it follows the print right and sbPrintClick prints nothing
    // while it is off.
    bool PrintEnabled() const { return FPrintEnabled; }
    void SetPrintEnabled(bool enabled) { FPrintEnabled = enabled; }

private:
    bool FPrintEnabled = HasUserRight(gUserRights, urPrint);
};
