// The application object of the fuzz targets that build windows: offscreen, with a private
// configuration folder, made once per process. The data and base folders that the settings make
// when they find none (under USERPROFILE and PUBLIC before the home folder) and Qt's own settings
// are private too: a fuzz run makes nothing in the user's home.
#pragma once

#include "FuzzScratch.h"

#include <QApplication>

#include <cstdlib>
#include <string>

namespace fuzz_qt {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "ostra_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QUENDAL_CONFIG_DIR", fuzz_scratch::Folder("config").c_str(), 1);
        setenv("XDG_CONFIG_HOME", fuzz_scratch::Folder("qt-config").c_str(), 1);
        const std::string home = fuzz_scratch::Folder("home");
        setenv("USERPROFILE", home.c_str(), 1);
        setenv("PUBLIC", home.c_str(), 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace fuzz_qt
