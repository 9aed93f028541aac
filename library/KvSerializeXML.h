// Framework that maps objects to an XML document and back: field descriptions with typed defaults,
// serializers for the data blocks under the root, and the document that owns the XML text.
#pragma once

#include "library/KvError.h"
#include "library/KvXmlNode.h"

#include <QString>
#include <QVariant>

#include <vector>

class EKvSerializerXMLBase : public EKvError {
    using EKvError::EKvError;
};
class EKvSerializeXMLDocBase : public EKvError {
    using EKvError::EKvError;
};

enum TXMLSerializerType { xstString = 0, xstInteger = 1, xstBoolean = 2, xstDouble = 3, xstBlob = 4 };
enum TXMLSerializerVariant { xsvElement = 0, xsvAttribute = 1 };

struct TXMLSerializerField {
    QString Name;
    TXMLSerializerType FieldType = xstString;
    TXMLSerializerVariant FieldVariant = xsvAttribute;
    bool IsRequired = false;
    QVariant DefaultValue;
};

// Namespace prefix number counter: "tns:" for 0, "tns<n>:" otherwise; the counter is incremented.
QString DefineTargetNameSpace(int& counter);
// Writes "xmlns:" + prefix without its colon = uri on the root.
void AddAttributeToRoot(TKvXmlNode* root, const QString& prefix, const QString& uri);
// The prefix (with colon) that the root declares for the uri; "tns:" when none does.
QString ReadTargetNameSpaceFromRoot(const TKvXmlNode* root, const QString& uri);
// The text form of a field value as the writer stores it (12 significant digits, '.' for reals).
QString XMLValueText(const TXMLSerializerField& field, const QVariant& value);

// Writes and reads one data block: an element directly under the document's root.
class TKvSerializerXMLBase {
public:
    TKvSerializerXMLBase();
    explicit TKvSerializerXMLBase(TKvSerializerXMLBase* parent);
    virtual ~TKvSerializerXMLBase() = default;
    TKvSerializerXMLBase(const TKvSerializerXMLBase&) = delete;
    TKvSerializerXMLBase& operator=(const TKvSerializerXMLBase&) = delete;

    virtual void WriteValue(TKvXmlNode* node, const TXMLSerializerField& field, const QVariant& value);
    virtual void ReadValue(const TKvXmlNode* node, const TXMLSerializerField& field, QVariant& value);
    virtual void SetTargetNameSpaceOfChildSerializers(int& counter);
    virtual void ReadTargetNameSpaceOfChildFromRoot();
    virtual void ParseNode(const TKvXmlNode* node) = 0;
    virtual void AddToNode(TKvXmlNode* node) = 0;

    // Fills a field description; an unconvertible default raises EKvSerializerXMLBase.
    static void SetXMLField(TXMLSerializerField& field, const QString& name, TXMLSerializerType fieldType,
                            TXMLSerializerVariant fieldVariant, bool isRequired, const QVariant& defaultValue);
    void ReadTargetNameSpaceFromRoot();
    void SetTargetNameSpaceAndAddToRoot(int& counter);
    // Whether the block element exists below the root and holds child elements or attributes.
    bool IsDatablockAvailable(TKvXmlNode* root, const QString& documentPrefix) const;

    const QString& TargetNameSpace() const { return FTargetNameSpace; }
    const QString& TargetNameSpaceText() const { return FTargetNameSpaceText; }
    const QString& RootNodeName() const { return FRootNodeName; }
    const QString& ErrorMessageNodeNotPresent() const { return FErrorMessageNodeNotPresent; }
    bool IsNodeRead() const { return FIsNodeRead; }
    bool UseTargetNameSpace() const { return FUseTargetNameSpace; }
    void SetUseTargetNameSpace(bool value) { FUseTargetNameSpace = value; }
    TKvSerializerXMLBase* ParentSerializer() const { return FParentSerializer; }
    const std::vector<TKvSerializerXMLBase*>& ChildSerializers() const { return FChildSerializers; }
    void AddChildSerializer(TKvSerializerXMLBase* child);
    // Forgets the root element (and that of nested serializers) once a load or save is over.
    void ClearRootNode();

protected:
    friend class TKvSerializeXMLDocBase;

    QString FTargetNameSpace;
    TKvXmlNode* FRootNode = nullptr;
    QString FRootNodeName;
    QString FErrorMessageNodeNotPresent;
    bool FIsNodeRead = false;
    bool FUseTargetNameSpace = true;
    int FIDIndex = 0;
    QString FTargetNameSpaceText;
    std::vector<TKvSerializerXMLBase*> FChildSerializers;  // not owned
    TKvSerializerXMLBase* FParentSerializer = nullptr;
};

// Owns the XML text of one document; descendants list their serializers in a fixed order.
class TKvSerializeXMLDocBase {
public:
    TKvSerializeXMLDocBase() = default;
    virtual ~TKvSerializeXMLDocBase() = default;
    TKvSerializeXMLDocBase(const TKvSerializeXMLDocBase&) = delete;
    TKvSerializeXMLDocBase& operator=(const TKvSerializeXMLDocBase&) = delete;

    virtual void AddRootAttributes(TKvXmlNode* root);
    virtual void InitDoc(TKvXmlDocument& doc);
    // Reads the file's lines joined without separators, then LoadFromString.
    virtual void LoadFromFile(const QString& fileName);
    // SaveToString, written to the file as one text (replacing it only once it is complete).
    virtual void SaveToFile(const QString& fileName);
    virtual void LoadFromString(const QString& text);
    virtual void SaveToString(QString& text);

    void ParseSerializerDefault(TKvSerializerXMLBase* serializer, TKvXmlNode* root);
    void LoadFromStringDefault(const std::vector<TKvSerializerXMLBase*>& serializers, const QString& text);
    void SaveToStringDefault(const std::vector<TKvSerializerXMLBase*>& serializers, QString& text);

    const QString& RootName() const { return FRootName; }
    const QString& TargetNameSpace() const { return FTargetNameSpace; }
    bool UseTargetNameSpace() const { return FUseTargetNameSpace; }
    void SetUseTargetNameSpace(bool value) { FUseTargetNameSpace = value; }
    void SetRootName(const QString& name) { FRootName = name; }
    void SetTargetNameSpaceText(const QString& uri) { FTargetNameSpaceText = uri; }

protected:
    QString FTargetNameSpace;
    bool FUseTargetNameSpace = true;
    QString FRootName;
    QString FTargetNameSpaceText;
};

// Host part of the namespace URIs of this program's documents.
inline const QString kKvNameSpaceHost = QStringLiteral("http://www.brevant.nl");
