// The file identification header: fields, the "Created" text forms and the document base.
#include "library/TKvFileIdentification.h"

#include <QCoreApplication>

namespace {

// Keeps the identification data of a document and moves it to and from XML. The serializer
// describes its fields once in its constructor, and AddToNode and ParseNode use those same
// descriptions for writing and reading. The creation time travels as text, so the two conversion
// functions must agree on the column positions. The document class refreshes the version just
// before a save, taking it from a replaceable provider function.
std::function<QString()>& versionProvider()
{
    // A function-local static is constructed on first use, so setting a provider works even during
    // static initialisation.
    static std::function<QString()> provider;
    return provider;
}

// Digits of text[from, from + count) (0-based) as a number; false when missing or not all digits.
bool digitsAt(const QString& text, int from, int count, int& out)
{
    if (from + count > text.size())
        return false;
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        if (!text[i].isDigit())
            return false;
        v = v * 10 + text[i].digitValue();
    }
    // Written only on success, so a failed call leaves the caller's value as it was.
    out = v;
    return true;
}

}  // namespace

void TKvFileIdentification::Initialize()
{
    Application.clear();
    Version.clear();
    License.clear();
    Description.clear();
    Company = QStringLiteral("Brevant");
    FileCreated = QDateTime::currentDateTime();
}

QString FileCreatedToText(const QDateTime& created)
{
    // Exact midnight counts as "date only" and is stored without conversion to UTC, which keeps
    // the calendar day the same in every time zone. At UTC+1, 2024-03-05 14:30 becomes
    // "2024-03-05T13:30:00.000Z", while 00:00 becomes "2024-03-05".
    if (created.time() == QTime(0, 0))
        return created.date().toString(QStringLiteral("yyyy-MM-dd"));
    return created.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QDateTime FileCreatedFromText(const QString& text)
{
    if (text.isEmpty())
        return QDateTime::currentDateTime();
    const auto invalid = [] { return EFileIdentificationSerializeXML(QStringLiteral("The created date for the File is invalid.")); };
    int year = 0, month = 0, day = 0;
    // Only the digit columns are checked (year at 0, month at 5, day at 8), not the separators, so
    // "2024/03/05" is accepted too.
    if (!digitsAt(text, 0, 4, year) || !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day))
        throw invalid();
    const QDate date(year, month, day);
    if (!date.isValid())
        throw invalid();
    // Text of up to 16 characters is taken as a date alone and gives local midnight, the
    // counterpart of the writer's short form.
    if (text.size() <= 16)
        return QDateTime(date, QTime(0, 0));
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!digitsAt(text, 11, 2, hour) || !digitsAt(text, 14, 2, minute))
        throw invalid();
    // Seconds and milliseconds are optional, hour and minute are not: "2024-03-05T13:30Z" has 17
    // characters and reads as 13:30:00.000 UTC.
    if (!digitsAt(text, 17, 2, second))
        second = 0;
    if (!digitsAt(text, 20, 3, msec))
        msec = 0;
    const QTime time(hour, minute, second, msec);
    // Digits alone do not make a time; an hour of 24 or a minute of 60 is refused here.
    if (!time.isValid())
        throw invalid();
    // The writer stamps UTC behind its "Z".
    return QDateTime(date, time, Qt::UTC).toLocalTime();
}

void SetKvFileVersionProvider(std::function<QString()> provider)
{
    versionProvider() = std::move(provider);
}

QString KvFileVersion()
{
    // An empty std::function tests false, so the application's own version is used until a
    // provider is set.
    if (versionProvider())
        return versionProvider()();
    return QCoreApplication::applicationVersion();
}

TKvFileIdentificationSerializeXML::TKvFileIdentificationSerializeXML(TKvFileIdentification* identification)
    : FFileIdentification(identification)
{
    FRootNodeName = QStringLiteral("FileIdentification");
    FTargetNameSpaceText = kKvNameSpaceHost + QStringLiteral("/2008/FileIdentificationDefinition");
    FErrorMessageNodeNotPresent = QStringLiteral("No file identification found");
    SetXMLField(FApplication, QStringLiteral("Application"), xstString, xsvAttribute, true, QVariant());
    SetXMLField(FVersion, QStringLiteral("Version"), xstString, xsvAttribute, true, QVariant());
    SetXMLField(FCompany, QStringLiteral("Company"), xstString, xsvAttribute, true, QVariant());
    SetXMLField(FLicense, QStringLiteral("License"), xstString, xsvAttribute, false, QVariant());
    SetXMLField(FCreated, QStringLiteral("Created"), xstString, xsvAttribute, true, QVariant());
    SetXMLField(FDescription, QStringLiteral("Description"), xstString, xsvAttribute, false, QVariant());
}

void TKvFileIdentificationSerializeXML::AddToNode(TKvXmlNode* node)
{
    if (!FFileIdentification)
        return;
    const TKvFileIdentification& id = *FFileIdentification;
    WriteValue(node, FApplication, id.Application);
    WriteValue(node, FVersion, id.Version);
    WriteValue(node, FCompany, id.Company);
    WriteValue(node, FLicense, id.License);
    // The field is declared as a string, so the date is converted here and not by WriteValue.
    WriteValue(node, FCreated, FileCreatedToText(id.FileCreated));
    WriteValue(node, FDescription, id.Description);
}

void TKvFileIdentificationSerializeXML::ParseNode(const TKvXmlNode* node)
{
    if (!FFileIdentification)
        return;
    TKvFileIdentification& id = *FFileIdentification;
    // One variant serves all fields in turn, so each value must be copied out before the next
    // ReadValue.
    QVariant v;
    ReadValue(node, FApplication, v);
    id.Application = v.toString();
    ReadValue(node, FVersion, v);
    id.Version = v.toString();
    ReadValue(node, FCompany, v);
    id.Company = v.toString();
    ReadValue(node, FLicense, v);
    id.License = v.toString();
    ReadValue(node, FCreated, v);
    // Throws on a malformed date; the fields assigned above then keep their new values and
    // Description keeps its old one.
    id.FileCreated = FileCreatedFromText(v.toString());
    ReadValue(node, FDescription, v);
    id.Description = v.toString();
}

TKvSerializeXMLDocBaseWithFileIdentification::TKvSerializeXMLDocBaseWithFileIdentification()
    : FFileIdentificationSerializerXML(&FDefaultFileIdentification)
{
    // The root element takes the block's name by default; SetRootName can replace it.
    FRootName = FFileIdentificationSerializerXML.RootNodeName();
}

TKvFileIdentification* TKvSerializeXMLDocBaseWithFileIdentification::GetFileIdentification() const
{
    return FFileIdentificationSerializerXML.FileIdentification();
}

void TKvSerializeXMLDocBaseWithFileIdentification::SetFileIdentification(TKvFileIdentification* identification)
{
    FFileIdentificationSerializerXML.SetFileIdentification(identification);
}

void TKvSerializeXMLDocBaseWithFileIdentification::SaveToString(QString& text)
{
    // Stamped before the base class produces the text, so the output carries the running program's
    // version. This changes the record itself and overwrites a version loaded earlier; without a
    // record the step is skipped.
    if (TKvFileIdentification* id = GetFileIdentification())
        id->Version = KvFileVersion();
    TKvSerializeXMLDocBase::SaveToString(text);
}

void TKvSerializeXMLDocBaseWithFileIdentification::LoadFromString(const QString& text)
{
    TKvSerializeXMLDocBase::LoadFromString(text);
}
