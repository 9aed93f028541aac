// Fuzz target of the language file: any bytes as a ".lan" file, and as the XML text inside it.
#include "FuzzScratch.h"
#include "library/KvLanguageRepositorySerializeXML.h"
#include "library/TKvLanguageRepository.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string dir = fuzz_scratch::Folder("lan");
    fuzz_scratch::WriteFile(dir + "/ostra.lan", data, size);
    try {
        TKvLanguageRepository repo(QString::fromStdString(dir + "/ostra.lan"));
        repo.GetTxt(QStringLiteral("TKvDialog.Caption"), 0);
    } catch (const std::exception&) {
    }
    try {
        TKvLanguageRepositorySerializeXMLDoc doc;
        doc.LoadFromString(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
        doc.GetLanguageRepository();
    } catch (const std::exception&) {
    }
    return 0;
}
