// The language file's XML: the translation block (collections of records, one line per language)
// and the document that carries it after the file identification header.
#pragma once

#include "library/TKvFileIdentification.h"

#include <QStringList>

#include <memory>
#include <vector>

// "[*" + identifier + "#]"
QString IDToSearchString(const QString& id);
// Whether the trimmed text looks like "[*...#]" (at least 5 characters).
bool IsTextIDString(const QString& text);

struct TStringsCollection {
    QString FileName;
    QStringList Strings;
};

class TKvLanguageRepositorySerializeXML : public TKvSerializerXMLBase {
public:
    TKvLanguageRepositorySerializeXML();

    void ParseNode(const TKvXmlNode* node) override;
    void AddToNode(TKvXmlNode* node) override;

    int LanguageCount() const { return FLanguageCount; }
    void SetLanguageCount(int count) { FLanguageCount = count; }
    const std::vector<TStringsCollection>& StringsCollections() const { return FStringsCollections; }
    void AddStringsCollection(const TStringsCollection& collection) { FStringsCollections.push_back(collection); }
    void ClearStringsCollections() { FStringsCollections.clear(); }
    int CollectionCount() const { return int(FStringsCollections.size()); }
    // The lines of all collections in order; nullptr when there are no collections.
    std::unique_ptr<QStringList> GetLanguageRepository() const;

private:
    void MakeLanguageFields();

    int FLanguageCount = 0;
    TXMLSerializerField FLanguageCountField, FFileNameField, FStringIDField;
    std::vector<TXMLSerializerField> FLanguageFields;
    std::vector<TStringsCollection> FStringsCollections;
};

class TKvLanguageRepositorySerializeXMLDoc : public TKvSerializeXMLDocBaseWithFileIdentification {
public:
    TKvLanguageRepositorySerializeXMLDoc();

    int GetLanguageCount() const { return FLanguageSerializer.LanguageCount(); }
    std::unique_ptr<QStringList> GetLanguageRepository() const { return FLanguageSerializer.GetLanguageRepository(); }
    TKvLanguageRepositorySerializeXML& LanguageSerializer() { return FLanguageSerializer; }
    TKvFileIdentification& FileIdentification() { return FOwnFileIdentification; }
    bool PreserveFileIdentification() const { return FPreserveFileIdentification; }
    void SetPreserveFileIdentification(bool value) { FPreserveFileIdentification = value; }

    void LoadFromString(const QString& text) override;
    void SaveToString(QString& text) override;
    // Reads a language file: unscrambles its lines, decodes base64, inflates and loads the XML.
    void LoadFromFileDecryptedAndDecompressed(const QString& fileName);
    // Writes a language file: the XML compressed with zlib, in base64 lines, each line scrambled.
    void SaveToFileCompressedAndEncrypted(const QString& fileName);

private:
    TKvLanguageRepositorySerializeXML FLanguageSerializer;
    TKvFileIdentification FOwnFileIdentification;
    bool FPreserveFileIdentification = false;
};
