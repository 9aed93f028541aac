// The file identification header of XML documents (application, version, company, creation time)
// with its serializer, and the document base that writes that header first.
#pragma once

#include "library/KvSerializeXML.h"

#include <QDateTime>

#include <functional>

class EFileIdentificationSerializeXML : public EKvSerializerXMLBase {
    using EKvSerializerXMLBase::EKvSerializerXMLBase;
};

class TKvFileIdentification {
public:
    TKvFileIdentification() { Initialize(); }
    // Empty texts, company "Brevant", created now.
    void Initialize();

    QString Application, Version, Company, License, Description;
    QDateTime FileCreated;  // local time
};

// "Created" as written: UTC "yyyy-MM-ddThh:mm:ss.zzzZ" when the time has a time of day, else the date.
QString FileCreatedToText(const QDateTime& created);
// Reads "Created"; an empty text gives now, an unreadable one raises EFileIdentificationSerializeXML.
QDateTime FileCreatedFromText(const QString& text);

// The program's file version stamped into saved headers; the shell supplies its version reader.
void SetKvFileVersionProvider(std::function<QString()> provider);
QString KvFileVersion();

class TKvFileIdentificationSerializeXML : public TKvSerializerXMLBase {
public:
    explicit TKvFileIdentificationSerializeXML(TKvFileIdentification* identification = nullptr);

    void ParseNode(const TKvXmlNode* node) override;
    void AddToNode(TKvXmlNode* node) override;

    TKvFileIdentification* FileIdentification() const { return FFileIdentification; }
    void SetFileIdentification(TKvFileIdentification* identification) { FFileIdentification = identification; }

private:
    TKvFileIdentification* FFileIdentification;  // not owned
    TXMLSerializerField FApplication, FVersion, FCompany, FLicense, FCreated, FDescription;
};

class TKvSerializeXMLDocBaseWithFileIdentification : public TKvSerializeXMLDocBase {
public:
    TKvSerializeXMLDocBaseWithFileIdentification();

    TKvFileIdentification* GetFileIdentification() const;
    // The caller keeps ownership of an object it sets.
    void SetFileIdentification(TKvFileIdentification* identification);

    // Stamps the program's file version into the header, then saves.
    void SaveToString(QString& text) override;
    void LoadFromString(const QString& text) override;

protected:
    TKvFileIdentification FDefaultFileIdentification;
    TKvFileIdentificationSerializeXML FFileIdentificationSerializerXML;
};
