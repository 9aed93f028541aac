// Translations from the optional language file: captions, hints and item lists of the library's
// forms, parameter texts with an identifier, and the names and identifiers of the languages.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QObject;

class TKvLanguageRepository {
public:
    // Loads FileName when the file exists; a damaged file raises the loader's error.
    explicit TKvLanguageRepository(const QString& languageFileName);

    // The program's file name with its extension replaced by ".lan".
    static QString LanguageFileNameFor(const QString& programFileName);

    // Whether the language file exists at the moment of asking.
    bool GetAvailable() const;
    QString GetTxt(const QString& id, int language) const;
    // The line language + 1 after the first line equal to the search text (any case); "---" otherwise.
    QString StringFromRepository(const QString& searchText, int language) const;
    // Translation of one text of a component (a form, or a component owned by one) for a key part
    // such as "Caption", "Hint" or "Items3"; blank texts are returned unchanged.
    QString DeriveLanguageStringsFromName(const QObject* component, const QString& keyPart, const QString& text,
                                          int language) const;

    void RetrieveInterfaceLanguageNames();
    void RetrieveOutputLanguageNames();
    void RetrieveLanguageIdentifiers();

    const QString& FileName() const { return FFileName; }
    const QString& ApplicationName() const { return FApplicationName; }
    const QString& Version() const { return FVersion; }
    const QStringList& InterfaceLanguageNames() const { return FInterfaceLanguageNames; }
    const QStringList& OutputLanguageNames() const { return FOutputLanguageNames; }
    const QStringList& LanguageIdentifiers() const { return FLanguageIdentifiers; }
    int LanguageCount() const { return FLanguageCount; }
    bool Loaded() const { return FRepository != nullptr; }

private:
    void RetrieveList(const QString& id, QStringList& list) const;

    std::unique_ptr<QStringList> FRepository;
    QString FFileName;
    QString FVersion, FApplicationName;
    QStringList FInterfaceLanguageNames, FOutputLanguageNames, FLanguageIdentifiers;
    int FLanguageCount = 0;
};

// The program-wide repository; nullptr until the start-up made one.
TKvLanguageRepository* KvLanguageRepository();
void SetKvLanguageRepository(std::unique_ptr<TKvLanguageRepository> repository);
