// Fuzz target of the library files read through their modules: the first byte picks the
// profile, material or standard-loading library, the rest is its file in the base folder. The
// module opens it, the pick grid shows it, every record passes through the module's buffer,
// profiles are looked up by name; then one record is changed and the library closed, which
// writes it back, and the written file must open again with the same number of records.
#include "FuzzQt.h"
#include "FuzzScratch.h"
#include "model/OswVar.h"
#include "tables/dialogs/TLibraryPickGrid.h"
#include "tables/libraries/LibraryMessages.h"
#include "tables/libraries/TMaterialDataModule.h"
#include "tables/libraries/TProfileDataModule.h"
#include "tables/libraries/TStandardLoadingDataModule.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TLibraryDataModule> MakeModule(int kind)
{
    switch (kind % 3) {
    case 0:
        return std::make_unique<TProfileDataModule>();
    case 1:
        return std::make_unique<TMaterialDataModule>();
    default:
        return std::make_unique<TStandardLoadingDataModule>();
    }
}

// Changes the current record's buffer as an editor does.
void EditBuffer(TLibraryDataModule& module)
{
    if (auto* p = dynamic_cast<TProfileDataModule*>(&module)) {
        p->SetProfileA(p->ProfileA() + 1.0);
        p->SetChanged(true);
    } else if (auto* m = dynamic_cast<TMaterialDataModule*>(&module)) {
        m->SetMaterialE(m->MaterialE() + 1.0);
        m->SetMaterialChanged(true);
    } else if (auto* l = dynamic_cast<TStandardLoadingDataModule*>(&module)) {
        l->SetValue(l->LoadValue() + 1.0);
        l->SetChanged(true);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz_qt::App();
    static const bool once = [] {
        ostra::setLibraryMessageHandlers([](const QString&) { return 7; }, [](const QString&) {});
        gUserRights = 0xFFFF;
        return true;
    }();
    (void)once;
    gsBasisDirectory = fuzz_scratch::Folder("base");

    std::unique_ptr<TLibraryDataModule> module = MakeModule(data[0]);
    fuzz_scratch::WriteFile(module->GetTableFilename().toStdString(), data + 1, size - 1);
    if (!module->LibOpen())
        return 0;
    {
        TLibraryPickGrid grid;
        grid.Fill(&module->ClientDataSet);
        grid.ShowCurrentRecord();
    }
    platform::DataSet& set = module->ClientDataSet;
    QStringList names;
    for (set.first(); !set.eof(); set.next()) {
        LibraryFieldText(&set, u"Name");
        names << set.asString(u"Name");
    }
    // A look-up moves the current record, so the names are looked up after the walk.
    if (auto* profiles = dynamic_cast<TProfileDataModule*>(module.get())) {
        TProfile profile;
        names << QStringLiteral("IPE 300");
        for (const QString& name : names)
            profiles->GetProfile(name, profile);
    }
    const int count = module->GetCount();
    set.first();
    EditBuffer(*module);
    set.last();
    if (!module->LibClose())
        return 0;
    std::unique_ptr<TLibraryDataModule> again = MakeModule(data[0]);
    if (!again->LibOpen() || again->GetCount() != count)
        std::abort();
    return 0;
}
