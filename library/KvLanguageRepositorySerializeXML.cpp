// The language file's XML block of translation records and its document.
#include "library/KvLanguageRepositorySerializeXML.h"

#include "library/base/KvUtils.h"
#include "platform/core/WholeFile.h"

#include <QFile>

#include <zlib.h>

namespace {

// Turns translation records into XML and back, and packs that XML into a scrambled text file. In
// memory a collection is one flat list of lines, an identifier such as "[*Open#]" followed by one
// text per language, so position carries the meaning and the language count must agree with it.
// Loading unscrambles, inflates and passes the XML through LoadFromString to the identification
// and translation serializers; saving runs that chain backwards. Both directions rebuild the
// per-language fields from the count before they touch a record.
const QString kCollections = QStringLiteral("LanguageStringsCollections");
const QString kCollection = QStringLiteral("LanguageStringsCollection");
const QString kStrings = QStringLiteral("LanguageStrings");
// More languages than this is a damaged file, not a translation.
constexpr int kMaxLanguageCount = 1000;

}  // namespace

QString IDToSearchString(const QString& id)
{
    return QStringLiteral("[*") + id + QStringLiteral("#]");
}

bool IsTextIDString(const QString& text)
{
    const QString t = text.trimmed();
    // The size test comes first because the indexing after it relies on it. It also demands one
    // identifier character: "[*A#]" has 5 characters and passes, "[*#]" has 4 and fails.
    return t.size() >= 5 && t[0] == QLatin1Char('[') && t[1] == QLatin1Char('*') && t[t.size() - 1] == QLatin1Char(']') &&
           t[t.size() - 2] == QLatin1Char('#');
}

TKvLanguageRepositorySerializeXML::TKvLanguageRepositorySerializeXML()
{
    FRootNodeName = QStringLiteral("LanguageTranslation");
    FTargetNameSpaceText = kKvNameSpaceHost + QStringLiteral("/2008/LanguageTranslationDefinition");
    FErrorMessageNodeNotPresent = QStringLiteral("No language repository found");
    // The default 0 has the non-empty text "0", so ReadValue accepts a block without a count. The
    // two string fields have an empty default, so for them a missing value throws.
    SetXMLField(FLanguageCountField, QStringLiteral("LanguageCount"), xstInteger, xsvAttribute, true, 0);
    SetXMLField(FFileNameField, QStringLiteral("FileName"), xstString, xsvAttribute, true, QVariant());
    SetXMLField(FStringIDField, QStringLiteral("StringID"), xstString, xsvAttribute, true, QVariant());
}

// Builds the fields L1 to Ln for the current count, so the count must be set first. It must not be
// negative, because it is cast to size_t.
void TKvLanguageRepositorySerializeXML::MakeLanguageFields()
{
    FLanguageFields.assign(size_t(FLanguageCount), TXMLSerializerField());
    for (int i = 0; i < FLanguageCount; ++i)
        SetXMLField(FLanguageFields[size_t(i)], QStringLiteral("L%1").arg(i + 1), xstString, xsvAttribute, true,
                    QVariant());
}

std::unique_ptr<QStringList> TKvLanguageRepositorySerializeXML::GetLanguageRepository() const
{
    // No collections gives nullptr, whereas collections without strings give an empty list, so
    // callers must test the pointer.
    if (FStringsCollections.empty())
        return nullptr;
    auto lines = std::make_unique<QStringList>();
    for (const TStringsCollection& c : FStringsCollections)
        lines->append(c.Strings);
    return lines;
}

void TKvLanguageRepositorySerializeXML::ParseNode(const TKvXmlNode* node)
{
    QVariant v;
    ReadValue(node, FLanguageCountField, v);
    FLanguageCount = v.toInt();
    // Checked before MakeLanguageFields, which allocates one field per language. A rejected count
    // leaves the earlier collections in place, as they are cleared only afterwards.
    if (FLanguageCount < 0 || FLanguageCount > kMaxLanguageCount)
        throw EKvSerializerXMLBase(QStringLiteral("Invalid language count %1.").arg(FLanguageCount));
    MakeLanguageFields();
    FStringsCollections.clear();
    const TKvXmlNode* collections = node->FindNode(FTargetNameSpace + kCollections);
    if (!collections)
        return;
    for (int c = 0; c < collections->ChildCount(); ++c) {
        const TKvXmlNode* collectionNode = collections->Child(c);
        TStringsCollection collection;
        ReadValue(collectionNode, FFileNameField, v);
        collection.FileName = v.toString();
        for (int r = 0; r < collectionNode->ChildCount(); ++r) {
            const TKvXmlNode* record = collectionNode->Child(r);
            ReadValue(record, FStringIDField, v);
            collection.Strings.append(v.toString());
            // Each record adds 1 + FLanguageCount lines, the layout AddToNode expects: with 2
            // languages the identifiers land at indexes 0, 3, 6. A record that lacks one of the
            // texts throws.
            for (const TXMLSerializerField& field : FLanguageFields) {
                ReadValue(record, field, v);
                collection.Strings.append(v.toString());
            }
        }
        FStringsCollections.push_back(std::move(collection));
    }
}

void TKvLanguageRepositorySerializeXML::AddToNode(TKvXmlNode* node)
{
    WriteValue(node, FLanguageCountField, FLanguageCount);
    MakeLanguageFields();
    TKvXmlNode* collections = node->NodeNew(FTargetNameSpace + kCollections);
    // WriteValue throws on an empty required field, so a missing file name or text is stored as
    // one space.
    const QString blank = QStringLiteral(" ");
    for (const TStringsCollection& c : FStringsCollections) {
        if (c.Strings.isEmpty())
            continue;
        TKvXmlNode* collectionNode = collections->NodeNew(FTargetNameSpace + kCollection);
        WriteValue(collectionNode, FFileNameField, c.FileName.isEmpty() ? blank : c.FileName);
        const int count = int(c.Strings.size());
        // Stops before the last line, because an identifier there has no text after it.
        for (int i = 0; i < count - 1; ++i) {
            if (!IsTextIDString(c.Strings[i]))
                continue;
            TKvXmlNode* record = collectionNode->NodeNew(FTargetNameSpace + kStrings);
            WriteValue(record, FStringIDField, c.Strings[i]);
            for (int k = 0; k < FLanguageCount; ++k) {
                // Text k stands k + 1 lines after its identifier. With 2 languages and only the
                // lines "[*A#]" and "Yes", L1 becomes "Yes" and L2, at index 2 of 2 lines, becomes
                // a space.
                const int at = i + 1 + k;
                const QString text = at < count && !c.Strings[at].isEmpty() ? c.Strings[at] : blank;
                WriteValue(record, FLanguageFields[size_t(k)], text);
            }
        }
    }
}

TKvLanguageRepositorySerializeXMLDoc::TKvLanguageRepositorySerializeXMLDoc()
{
    FRootName = QStringLiteral("LanguageRepositoryDoc");
    FTargetNameSpaceText = kKvNameSpaceHost + QStringLiteral("/2008/LanguageRepositoryDocDefinition");
    SetFileIdentification(&FOwnFileIdentification);
}

void TKvLanguageRepositorySerializeXMLDoc::LoadFromString(const QString& text)
{
    TKvSerializeXMLDocBaseWithFileIdentification::LoadFromString(text);
    LoadFromStringDefault({&FFileIdentificationSerializerXML, &FLanguageSerializer}, text);
}

void TKvLanguageRepositorySerializeXMLDoc::SaveToString(QString& text)
{
    // The preserving branch deliberately skips the direct base class; the version it calls only
    // clears the text. SaveToStringDefault then replaces the text in both cases.
    if (FPreserveFileIdentification)
        TKvSerializeXMLDocBase::SaveToString(text);
    else
        TKvSerializeXMLDocBaseWithFileIdentification::SaveToString(text);
    SaveToStringDefault({&FFileIdentificationSerializerXML, &FLanguageSerializer}, text);
}

void TKvLanguageRepositorySerializeXMLDoc::LoadFromFileDecryptedAndDecompressed(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKvInOutError(QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            // Only a carriage return directly before the line feed belongs to the line end; any
            // other byte is scrambled data and must reach CryptStringList unchanged.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    CryptStringList(lines);
    std::string joined;
    for (const std::string& l : lines)
        joined += l + "\r\n";
    const std::string xml = DecodeAndUnCompress(joined);
    LoadFromString(QString::fromUtf8(xml.data(), qsizetype(xml.size())));
}

void TKvLanguageRepositorySerializeXMLDoc::SaveToFileCompressedAndEncrypted(const QString& fileName)
{
    QString text;
    SaveToString(text);
    const QByteArray xml = text.toUtf8();
    // compressBound gives the worst-case size, so the buffer cannot be too small. compress2 then
    // sets size to the length really used, and the truncate below cuts off the rest.
    uLongf size = compressBound(uLong(xml.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(xml.constData()),
                  uLong(xml.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw EKvInOutError(QStringLiteral("Cannot compress the language file"));
    packed.truncate(qsizetype(size));
    const QByteArray base64 = packed.toBase64();
    QByteArray out;
    constexpr qsizetype kLineLength = 76;
    for (qsizetype at = 0; at < base64.size(); at += kLineLength) {
        const std::string scrambled = CryptString(base64.mid(at, kLineLength).toStdString());
        // The loader splits at line feeds before it unscrambles, so a break inside a line would
        // ruin the file. The output is still only in memory here, so throwing leaves an existing
        // file untouched.
        if (scrambled.find_first_of("\r\n") != std::string::npos)
            throw EKvInOutError(QStringLiteral("A scrambled line holds a line break"));
        out.append(scrambled.data(), qsizetype(scrambled.size()));
        out.append("\r\n");
    }
    QString reason;
    if (!platform::saveWholeFile(fileName, out, &reason))
        throw EKvInOutError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, reason));
}
