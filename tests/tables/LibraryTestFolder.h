// A private library folder for a test: the program's base folder points at a temporary folder and
// every user right is granted while it lives; both are restored afterwards.
#pragma once

#include "model/OswVar.h"

#include <QTemporaryDir>

#include <string>

class TLibraryTestFolder {
public:
    TLibraryTestFolder() : savedBase_(gsBasisDirectory), savedRights_(gUserRights)
    {
        gsBasisDirectory = dir_.path().toStdString();
        gUserRights = 0xFFFF;
    }
    ~TLibraryTestFolder()
    {
        gsBasisDirectory = savedBase_;
        gUserRights = savedRights_;
    }
    TLibraryTestFolder(const TLibraryTestFolder&) = delete;
    TLibraryTestFolder& operator=(const TLibraryTestFolder&) = delete;

    bool IsValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
    std::string savedBase_;
    TUserRights savedRights_;
};
