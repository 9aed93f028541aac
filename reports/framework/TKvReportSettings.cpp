// Report settings and their settings-file section.
#include "reports/framework/TKvReportSettings.h"

#include "library/TKvRegistry.h"
#include "library/base/KvStrings.h"
#include "library/gui/KvWinUtils.h"
#include "reports/framework/KvIniFile.h"

#include <algorithm>

namespace {
// Keys in the order they are written.
const QString kPDFPictureQuality = QStringLiteral("PDFPictureQuality");
const QString kPDFImageResolution = QStringLiteral("PDFImageResolution");
const QString kPDFImageQuality = QStringLiteral("PDFImageQuality");
const QString kHasTOCPageNumbers = QStringLiteral("HasTOCPageNumbers");
const QString kIsTotalContentSelected = QStringLiteral("IsTotalContentSelected");
const QString kStartPageNumber = QStringLiteral("StartPageNumber");
const QString kPageText = QStringLiteral("PageText");

// Pads the index to four digits: 0 gives Selection0000 and 12 gives Selection0012. Reading and
// writing both build their keys here, so the names have to change together.
QString SelectionKey(int index)
{
    return QStringLiteral("Selection%1").arg(index, 4, 10, QLatin1Char('0'));
}

std::string PreferencesKey(const QString& subKey)
{
    // The name comes from the global version info when that exists, otherwise from a temporary
    // object made for this call.
    const std::string product = KvVersionInfo ? KvVersionInfo->GetProductName() : TKvVersionInfo().GetProductName();
    std::string key = "Software\\Brevant\\";
    key.append(product).append("\\Preferences");
    if (!subKey.isEmpty())
        key.append("\\").append(subKey.toStdString());
    return key;
}
}  // namespace

TKvReportSettings::TKvReportSettings()
{
    StartPageNumber = 1;
    PageText = QString::fromStdString(SLOutput(tslPageAbbrev));
    // Initialize leaves the start page and page text alone, so they are set above. Called from a
    // constructor, it runs this class's version even when a derived class overrides it.
    Initialize();
}

void TKvReportSettings::Initialize()
{
    PDFPictureQuality = pqHigh;
    PDFImageResolution = 300;
    PDFImageQuality = 100;
    HasTOCPageNumbers = true;
    IsTotalContentSelected = true;
}

void TKvReportSettings::Assign(const TKvReportSettings&) {}

bool TKvReportSettings::ReadFromRegistry(const QString& subKey)
{
    TKvRegistry registry;
    return registry.openKey(PreferencesKey(subKey), false);
}

bool TKvReportSettings::WriteToRegistry(const QString& subKey)
{
    TKvRegistry registry;
    return registry.openKey(PreferencesKey(subKey), true);
}

void TKvReportSettings::ReadFromSetFile(const QString& section, const QString& fileName)
{
    const TKvIniFile ini(fileName);
    // The current value serves as the default, so a missing key keeps what the object holds.
    // Clamping before the cast keeps the enum to its declared values: a stored 7 becomes
    // pqUserDefined.
    PDFPictureQuality = TPDFPictureQuality(
        std::clamp(ini.ReadInteger(section, kPDFPictureQuality, PDFPictureQuality), int(pqHigh), int(pqUserDefined)));
    // Only the lower end is limited: 0 or a negative resolution becomes 1.
    PDFImageResolution = std::max(1, ini.ReadInteger(section, kPDFImageResolution, PDFImageResolution));
    PDFImageQuality = std::clamp(ini.ReadInteger(section, kPDFImageQuality, PDFImageQuality), 1, 100);
    HasTOCPageNumbers = ini.ReadBool(section, kHasTOCPageNumbers, HasTOCPageNumbers);
    IsTotalContentSelected = ini.ReadBool(section, kIsTotalContentSelected, IsTotalContentSelected);
    // Unlike the keys above, the start page and page text fall back to fixed defaults, so a file
    // without them replaces the values held so far.
    StartPageNumber = ini.ReadInteger(section, kStartPageNumber, 1);
    PageText = ini.ReadString(section, kPageText, QString::fromStdString(SLOutput(tslPage)));
    // Cleared before the early return: with total content selected the list ends up empty, which
    // means every section.
    SelectionList.clear();
    if (IsTotalContentSelected)
        return;
    // Reading stops at the first missing index, so with Selection0000, 0001 and 0003 present only
    // the first two are taken.
    for (int i = 0; ini.ValueExists(section, SelectionKey(i)); ++i)
        SelectionList.append(ini.ReadString(section, SelectionKey(i), {}));
}

void TKvReportSettings::WriteToSetFile(const QString& section, const QString& fileName)
{
    TKvIniFile ini(fileName);
    WriteToIniFile(section, ini);
    // WriteToIniFile leaves this call to its caller, so several writes can go into one ini object
    // before the update.
    ini.UpdateFile();
}

void TKvReportSettings::WriteToIniFile(const QString& section, TKvIniFile& ini)
{
    // Erasing first removes the selection keys of an earlier, longer list. If five entries were
    // stored and three are written now, Selection0003 and Selection0004 would otherwise be read
    // back as selected.
    ini.EraseSection(section);
    ini.WriteInteger(section, kPDFPictureQuality, PDFPictureQuality);
    ini.WriteInteger(section, kPDFImageResolution, PDFImageResolution);
    ini.WriteInteger(section, kPDFImageQuality, PDFImageQuality);
    ini.WriteBool(section, kHasTOCPageNumbers, HasTOCPageNumbers);
    ini.WriteBool(section, kIsTotalContentSelected, IsTotalContentSelected);
    ini.WriteInteger(section, kStartPageNumber, StartPageNumber);
    ini.WriteString(section, kPageText, PageText);
    // A selection still held in memory is not stored in this case, so it is gone after the next
    // read.
    if (IsTotalContentSelected)
        return;
    // Numbered from 0 without gaps, as the loop in ReadFromSetFile needs.
    for (int i = 0; i < SelectionList.size(); ++i)
        ini.WriteString(section, SelectionKey(i), SelectionList[i]);
}
