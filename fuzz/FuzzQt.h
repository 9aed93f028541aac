// The application object of the fuzz targets that build windows: offscreen, with a private
// configuration folder, made once per process.
#pragma once

#include "FuzzScratch.h"

#include <QApplication>

#include <cstdlib>

namespace fuzz_qt {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "ostra_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QUENDAL_CONFIG_DIR", fuzz_scratch::Folder("config").c_str(), 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace fuzz_qt
