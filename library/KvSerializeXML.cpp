// The XML serialisation framework: field defaults, writing and reading one field, namespace
// prefixes, and saving and loading a document with its serializers.
#include "library/KvSerializeXML.h"

#include "library/base/KvNumFormat.h"
#include "platform/core/WholeFile.h"

#include <QFile>

namespace {

// Maps typed fields to XML attributes or elements and runs a set of serializers over one document.
// Saving gives the document and each serializer a namespace prefix, declares the prefixes on the
// root and then lets the serializers fill their blocks. Loading parses the text, finds each block
// by its prefixed name and passes it to the serializer's ParseNode. During either run the
// serializers share a pointer to the document's root, which is valid only until that run ends.
// Derived classes describe their fields with SetXMLField and move values with ReadValue and
// WriteValue.
const QString kXsiUri = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Clears the serializers' root pointers when a load or save ends, however it ends.
struct RootNodeReset {
    // Refers to the caller's list without copying it, so the list must outlive this object. The
    // reset only sets pointers to null, so it may run after the document itself is gone.
    const std::vector<TKvSerializerXMLBase*>& serializers;
    ~RootNodeReset()
    {
        for (TKvSerializerXMLBase* s : serializers)
            s->ClearRootNode();
    }
};

// Leaves out unchanged on failure. " 12 " gives 12, while "12a" and a number outside the int range
// fail.
bool parseInt(const QString& text, int& out)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        out = v;
    return ok;
}

bool parseDouble(const QString& text, double& out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok)
        out = v;
    return ok;
}

bool parseBool(const QString& text, bool& out)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("yes")) {
        out = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("no")) {
        out = false;
        return true;
    }
    return false;
}

// Reads a stored text by the field's type; a text that does not convert keeps the fallback.
QVariant convertText(const TXMLSerializerField& field, const QString& text, const QVariant& fallback)
{
    switch (field.FieldType) {
    case xstString:
        return text;
    case xstInteger: {
        int v = 0;
        return parseInt(text, v) ? QVariant(v) : fallback;
    }
    case xstBoolean: {
        bool v = false;
        return parseBool(text, v) ? QVariant(v) : fallback;
    }
    case xstDouble: {
        double v = 0;
        return parseDouble(text, v) ? QVariant(v) : fallback;
    }
    case xstBlob:
        // Unlike the numbers above, a damaged blob does not fall back to the default: fromBase64
        // skips characters that are not base64.
        return QByteArray::fromBase64(text.toLatin1());
    }
    return fallback;
}

}  // namespace

// Successive calls with one counter give "tns:", "tns1:", "tns2:", so sharing the counter is what
// keeps the prefixes of a document distinct.
QString DefineTargetNameSpace(int& counter)
{
    const QString prefix = counter == 0 ? QStringLiteral("tns:") : QStringLiteral("tns%1:").arg(counter);
    ++counter;
    return prefix;
}

void AddAttributeToRoot(TKvXmlNode* root, const QString& prefix, const QString& uri)
{
    QString name = prefix;
    // A prefix carries its colon for joining to node names, but the declaration goes without it:
    // "tns1:" is declared as "xmlns:tns1", and an empty prefix as plain "xmlns".
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    root->SetAttribute(name.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + name, uri);
}

// Finds the prefix by its URI, because the numbering in a file depends on which serializers wrote
// it. "xmlns:tns2" with a matching URI gives "tns2:"; without a match the answer is "tns:", the
// first prefix a save hands out.
QString ReadTargetNameSpaceFromRoot(const TKvXmlNode* root, const QString& uri)
{
    for (const auto& a : root->Attributes()) {
        if (a.second != uri)
            continue;
        QString name = a.first;
        if (name.startsWith(QLatin1String("xmlns:")))
            name = name.mid(6);
        return name + QLatin1Char(':');
    }
    return QStringLiteral("tns:");
}

QString XMLValueText(const TXMLSerializerField& field, const QVariant& value)
{
    switch (field.FieldType) {
    case xstString:
        return value.toString();
    case xstInteger:
        return QString::number(value.toLongLong());
    case xstBoolean:
        // Attributes and elements differ in capitals; parseBool ignores case, so both forms read
        // back.
        if (field.FieldVariant == xsvAttribute)
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case xstDouble:
        // Doubles keep 12 significant digits, so 1.23456789012345 is stored as 1.23456789012. The
        // fixed point keeps the file independent of the user's settings.
        return QString::fromStdString(FloatToStrF(value.toDouble(), TFloatFormat::General, 12, 0, '.'));
    case xstBlob:
        return QString::fromLatin1(value.toByteArray().toBase64());
    }
    return QString();
}

TKvSerializerXMLBase::TKvSerializerXMLBase()
    : FErrorMessageNodeNotPresent(QStringLiteral("Data not available"))
{
}

TKvSerializerXMLBase::TKvSerializerXMLBase(TKvSerializerXMLBase* parent) : TKvSerializerXMLBase()
{
    if (parent)
        parent->AddChildSerializer(this);
}

// Parent and child keep plain pointers to each other, so neither may move or go away while the
// other is in use.
void TKvSerializerXMLBase::AddChildSerializer(TKvSerializerXMLBase* child)
{
    child->FParentSerializer = this;
    FChildSerializers.push_back(child);
}

void TKvSerializerXMLBase::ClearRootNode()
{
    FRootNode = nullptr;
    for (TKvSerializerXMLBase* c : FChildSerializers)
        c->ClearRootNode();
}

// Fills in a field description and checks its default through its text form. A missing or empty
// default becomes 0, 0.0, false or an empty string; text that does not fit the type throws, so
// "abc" as an integer default fails at set-up and not at the first load.
void TKvSerializerXMLBase::SetXMLField(TXMLSerializerField& field, const QString& name, TXMLSerializerType fieldType,
                                       TXMLSerializerVariant fieldVariant, bool isRequired,
                                       const QVariant& defaultValue)
{
    field.Name = name;
    field.FieldType = fieldType;
    field.FieldVariant = fieldVariant;
    field.IsRequired = isRequired;
    const QString text = defaultValue.isValid() ? defaultValue.toString() : QString();
    if (text.isEmpty()) {
        switch (fieldType) {
        case xstInteger: field.DefaultValue = 0; break;
        case xstDouble: field.DefaultValue = 0.0; break;
        case xstBoolean: field.DefaultValue = false; break;
        default: field.DefaultValue = QString(); break;
        }
        return;
    }
    const auto invalid = [&](const char* kind) {
        return EKvSerializerXMLBase(QStringLiteral("Default value for XML field \"%1\" is not valid. XMLFieldtype = \"%2\"")
                                        .arg(name, QLatin1String(kind)));
    };
    switch (fieldType) {
    case xstInteger: {
        int v = 0;
        if (!parseInt(text, v))
            throw invalid("numeric");
        field.DefaultValue = v;
        break;
    }
    case xstDouble: {
        double v = 0;
        if (!parseDouble(text, v))
            throw invalid("float");
        field.DefaultValue = v;
        break;
    }
    case xstBoolean: {
        bool v = false;
        if (defaultValue.typeId() == QMetaType::Bool)
            v = defaultValue.toBool();
        else if (!parseBool(text, v))
            throw invalid("boolean");
        field.DefaultValue = v;
        break;
    }
    default:
        field.DefaultValue = defaultValue;
        break;
    }
}

void TKvSerializerXMLBase::WriteValue(TKvXmlNode* node, const TXMLSerializerField& field, const QVariant& value)
{
    // Zero and false have non-empty texts, so they count as values and are written. An empty
    // optional field leaves no trace in the node, and reading it later yields the default.
    const bool empty = field.FieldType == xstBlob ? value.toByteArray().isEmpty()
                                                  : !value.isValid() || value.toString().isEmpty();
    if (empty) {
        if (field.IsRequired)
            throw EKvSerializerXMLBase(
                QStringLiteral("Field %1 is required  for node %2.").arg(field.Name, node->Name()));
        return;
    }
    const QString text = XMLValueText(field, value);
    if (field.FieldVariant == xsvElement)
        node->NodeNew(field.Name)->SetText(text);
    else if (field.FieldType != xstBlob)
        node->SetAttribute(field.Name, text);
}

// Sets value to the default first, so a variable reused between calls never keeps an earlier
// field's value. Whether a required field is missing is judged with the default filled in: a
// missing integer with default 0 has the text "0" and passes, whereas a missing string with an
// empty default throws. An attribute or element whose text does not convert also yields the
// default.
void TKvSerializerXMLBase::ReadValue(const TKvXmlNode* node, const TXMLSerializerField& field, QVariant& value)
{
    value = field.DefaultValue;
    const QString defaultText = field.DefaultValue.toString();
    const TKvXmlNode* element = node->NodeByName(field.Name);
    const QString elementText = element ? element->Text() : defaultText;
    const QString attributeText = node->AttributeByName(field.Name, defaultText);
    if (elementText.isEmpty() && attributeText.isEmpty()) {
        if (field.IsRequired)
            throw EKvSerializerXMLBase(
                QStringLiteral("Field %1 is required for node %2.").arg(field.Name, node->Name()));
        return;
    }
    if (field.FieldVariant == xsvAttribute) {
        if (node->HasAttribute(field.Name))
            value = convertText(field, node->AttributeByName(field.Name), field.DefaultValue);
    } else if (element) {
        value = convertText(field, element->Text(), field.DefaultValue);
    }
}

// Hands the root down before the child declares its prefix on it, then goes depth first with the
// shared counter. If the document has "tns:" and its first serializer "tns1:", that serializer's
// child gets "tns2:" and the next serializer "tns3:".
void TKvSerializerXMLBase::SetTargetNameSpaceOfChildSerializers(int& counter)
{
    for (TKvSerializerXMLBase* child : FChildSerializers) {
        child->FRootNode = FRootNode;
        child->SetTargetNameSpaceAndAddToRoot(counter);
        child->SetTargetNameSpaceOfChildSerializers(counter);
    }
}

void TKvSerializerXMLBase::ReadTargetNameSpaceOfChildFromRoot()
{
    for (TKvSerializerXMLBase* child : FChildSerializers) {
        child->FRootNode = FRootNode;
        child->ReadTargetNameSpaceFromRoot();
        child->ReadTargetNameSpaceOfChildFromRoot();
    }
}

void TKvSerializerXMLBase::ReadTargetNameSpaceFromRoot()
{
    FTargetNameSpace = FUseTargetNameSpace && FRootNode ? ::ReadTargetNameSpaceFromRoot(FRootNode, FTargetNameSpaceText)
                                                        : QString();
}

void TKvSerializerXMLBase::SetTargetNameSpaceAndAddToRoot(int& counter)
{
    // Three cases: namespaces off gives no prefix, an own URI gets a fresh prefix declared on the
    // root, and no URI looks the prefix up, which falls back to "tns:" without using up a number.
    // FRootNode must be set before the call.
    if (!FUseTargetNameSpace) {
        FTargetNameSpace.clear();
    } else if (!FTargetNameSpaceText.isEmpty()) {
        FTargetNameSpace = DefineTargetNameSpace(counter);
        AddAttributeToRoot(FRootNode, FTargetNameSpace, FTargetNameSpaceText);
    } else {
        ReadTargetNameSpaceFromRoot();
    }
}

// A block with neither children nor attributes counts as absent. A child serializer's block is
// looked up with its parent's prefix, a top-level one with the document's.
bool TKvSerializerXMLBase::IsDatablockAvailable(TKvXmlNode* root, const QString& documentPrefix) const
{
    const QString prefix = FParentSerializer ? FParentSerializer->FTargetNameSpace : documentPrefix;
    const TKvXmlNode* block = root->FindNode(prefix + FRootNodeName);
    return block && (block->ChildCount() > 0 || !block->Attributes().isEmpty());
}

void TKvSerializeXMLDocBase::AddRootAttributes(TKvXmlNode* root)
{
    root->SetAttribute(QStringLiteral("xmlns:xsi"), kXsiUri);
}

void TKvSerializeXMLDocBase::InitDoc(TKvXmlDocument&)
{
    // The writer always uses 12 significant digits, UTF-8 and the readable layout.
}

void TKvSerializeXMLDocBase::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKvInOutError(QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString()));
    const QString all = QString::fromUtf8(file.readAll());
    QString joined;
    joined.reserve(all.size());
    // Line breaks are dropped without a space in their place, so a text "a", break, "b" arrives as
    // "ab". LoadFromString called directly keeps them.
    for (QChar c : all)
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            joined.append(c);
    LoadFromString(joined);
}

void TKvSerializeXMLDocBase::SaveToFile(const QString& fileName)
{
    QString text;
    SaveToString(text);
    QString reason;
    if (!platform::saveWholeFile(fileName, text.toUtf8(), &reason))
        throw EKvInOutError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, reason));
}

// The base knows no serializers, so it loads nothing; a document class overrides this and passes
// its list to LoadFromStringDefault.
void TKvSerializeXMLDocBase::LoadFromString(const QString&) {}

void TKvSerializeXMLDocBase::SaveToString(QString& text)
{
    text.clear();
}

void TKvSerializeXMLDocBase::ParseSerializerDefault(TKvSerializerXMLBase* serializer, TKvXmlNode* root)
{
    // The root must be set first, since the prefix lookups for the serializer and its children
    // read it. All prefixes must be known before ParseNode, which builds node names from them.
    serializer->FRootNode = root;
    serializer->ReadTargetNameSpaceFromRoot();
    serializer->ReadTargetNameSpaceOfChildFromRoot();
    const TKvXmlNode* block = root->FindNode(FTargetNameSpace + serializer->FRootNodeName);
    if (!block)
        throw EKvSerializeXMLDocBase(serializer->FErrorMessageNodeNotPresent);
    serializer->ParseNode(block);
}

void TKvSerializeXMLDocBase::LoadFromStringDefault(const std::vector<TKvSerializerXMLBase*>& serializers,
                                                   const QString& text)
{
    // Stands outside the try block so that the root pointers are cleared on success and on
    // failure; the document they point into lives only inside the block.
    RootNodeReset reset{serializers};
    TDecimalSeparatorGuard separator('.');
    try {
        if (FRootName.isEmpty() && !serializers.empty())
            FRootName = serializers.front()->FRootNodeName;
        TKvXmlDocument doc;
        doc.Root()->SetName(FRootName);
        InitDoc(doc);
        FTargetNameSpace = FUseTargetNameSpace ? ::ReadTargetNameSpaceFromRoot(doc.Root(), FTargetNameSpaceText) : QString();
        QString error;
        if (!doc.ReadFromString(text, error))
            throw EKvSerializeXMLDocBase(error);
        TKvXmlNode* root = doc.Root();
        // A different root name is not refused but replaced, so the blocks inside decide whether
        // the document is usable.
        if (root->Name() != FTargetNameSpace + FRootName)
            root->SetName(FTargetNameSpace + FRootName);
        for (TKvSerializerXMLBase* s : serializers) {
            s->FRootNode = root;
            const bool available = s->IsDatablockAvailable(root, FTargetNameSpace);
            // A missing block is not an error: ParseNode is skipped, the serializer keeps its
            // earlier data, and this flag is how a caller can tell.
            s->FIsNodeRead = available;
            if (available)
                ParseSerializerDefault(s, root);
        }
    } catch (const EKvError& e) {
        // EKvError derives from std::exception and must be caught first, which keeps its message
        // as a QString without a detour through the local 8-bit encoding.
        throw EKvSerializeXMLDocBase(QStringLiteral("The input XML string is unreadable.\r\n") + e.Message());
    } catch (const std::exception& e) {
        throw EKvSerializeXMLDocBase(QStringLiteral("The input XML string is unreadable.\r\n") +
                                     QString::fromLocal8Bit(e.what()));
    }
}

void TKvSerializeXMLDocBase::SaveToStringDefault(const std::vector<TKvSerializerXMLBase*>& serializers, QString& text)
{
    RootNodeReset reset{serializers};
    if (FRootName.isEmpty() && !serializers.empty())
        FRootName = serializers.front()->FRootNodeName;
    TKvXmlDocument doc;
    TKvXmlNode* root = doc.Root();
    root->SetName(FRootName);
    InitDoc(doc);
    AddRootAttributes(root);
    // The document takes number 0 and so "tns:"; the serializers continue from 1.
    int counter = 0;
    FTargetNameSpace = FUseTargetNameSpace ? DefineTargetNameSpace(counter) : QString();
    root->SetName(FTargetNameSpace + FRootName);
    // With namespaces off the prefix is empty, and the URI is declared as the default namespace.
    if (!FTargetNameSpaceText.isEmpty())
        AddAttributeToRoot(root, FTargetNameSpace, FTargetNameSpaceText);
    for (TKvSerializerXMLBase* s : serializers) {
        s->FRootNode = root;
        s->SetTargetNameSpaceAndAddToRoot(counter);
        s->SetTargetNameSpaceOfChildSerializers(counter);
    }
    // A separate loop, so that every prefix is declared before the first AddToNode uses one in a
    // node name. The blocks appear in list order.
    for (TKvSerializerXMLBase* s : serializers)
        s->AddToNode(root->NodeNew(FTargetNameSpace + s->FRootNodeName));
    text = doc.WriteToString();
}
