// Company texts and logo flag for the report's front page; nothing in the program sets them.
#pragma once

#include "library/TKvRegistry.h"

#include <string>

class TKvCompanyData {
public:
    // Opens the company-data key for reading (machine-wide, or the current user's when the
    // machine key says "RootKeyIsCurrentUser") and keeps it open.
    TKvCompanyData();

    const std::string& CompanyName1() const { return FCompanyName1; }
    const std::string& CompanyName2() const { return FCompanyName2; }
    bool LogoAvailable() const { return FLogoAvailable; }
    bool CompanyDataExists() const { return FCompanyDataExists; }
    const TKvRegistry& Registry() const { return FRegistry; }

private:
    TKvRegistry FRegistry;
    bool FLogoAvailable = false;
    std::string FCompanyName1;
    std::string FCompanyName2;
    bool FCompanyDataExists = false;
};

// The global instance, made by CreateKvCompanyData at start and freed by FreeKvCompanyData.
extern TKvCompanyData* KvCompanyData;
void CreateKvCompanyData();
void FreeKvCompanyData();
