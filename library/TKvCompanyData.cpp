// Company data of the report's front page.
#include "library/TKvCompanyData.h"

using platform::RegRoot;

TKvCompanyData* KvCompanyData = nullptr;

TKvCompanyData::TKvCompanyData() : FRegistry(RegRoot::LocalMachine)
{
    FCompanyDataExists = FRegistry.openKeyReadOnly(kvkeys::kCompanyData);
    // The machine key decides: only when it opens and holds a true flag is the same path tried
    // under the current user, and that second result then replaces the first.
    if (FCompanyDataExists && FRegistry.valueExists(kvkeys::kRootKeyIsCurrentUser) &&
        FRegistry.ReadBool(kvkeys::kRootKeyIsCurrentUser, true)) {
        FRegistry.setRootKey(RegRoot::CurrentUser);
        FCompanyDataExists = FRegistry.openKeyReadOnly(kvkeys::kCompanyData);
    }
}

void CreateKvCompanyData()
{
    if (!KvCompanyData)
        KvCompanyData = new TKvCompanyData();
}

void FreeKvCompanyData()
{
    delete KvCompanyData;
    // The reset lets a later create call build a new instance.
    KvCompanyData = nullptr;
}
