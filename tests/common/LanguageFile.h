// A small language file for tests, written as the program writes its own.
#pragma once

#include "library/KvLanguageRepositorySerializeXML.h"

#include <QList>
#include <QString>
#include <QStringList>

// Writes "<folder>/ostra.lan" of program version `version` with two languages and the records
// (identifier, text 1, text 2); returns its path.
inline QString WriteLanguageFile(const QString& folder, const QList<QStringList>& records,
                                 const char* version = "8.20")
{
    TKvLanguageRepositorySerializeXMLDoc doc;
    doc.FileIdentification().Application = "Ostra";
    doc.FileIdentification().Version = version;
    doc.SetPreserveFileIdentification(true);
    doc.LanguageSerializer().SetLanguageCount(2);
    TStringsCollection c;
    c.FileName = "forms";
    for (const QStringList& r : records) {
        c.Strings.append(IDToSearchString(r[0]));
        c.Strings.append(r.mid(1));
    }
    doc.LanguageSerializer().AddStringsCollection(c);
    const QString name = folder + "/ostra.lan";
    doc.SaveToFileCompressedAndEncrypted(name);
    return name;
}
