// The language repository: loading the language file, looking texts up and deriving keys from the
// class names of forms and their components.
#include "library/TKvLanguageRepository.h"

#include "library/KvLanguageRepositorySerializeXML.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

namespace {

// Stands for a missing text. DeriveLanguageStringsFromName compares against it, so a stored
// translation "---" counts as missing too.
const QString kNotFound = QStringLiteral("---");

std::unique_ptr<TKvLanguageRepository>& globalRepository()
{
    // A function-local static is built on the first call, so it is ready whenever another global's
    // initialisation asks for it.
    static std::unique_ptr<TKvLanguageRepository> repository;
    return repository;
}

bool isForm(const QObject* o)
{
    // inherits() compares class names along the meta-object chain, so subclasses count as forms
    // and the header of TKvForm is not needed here.
    return o->inherits("TKvForm") || o->inherits("QDialog") || o->inherits("QMainWindow");
}

// The form that owns a component: the nearest form among its parents, else its top-most parent.
const QObject* ownerOf(const QObject* component)
{
    const QObject* top = nullptr;
    for (const QObject* p = component->parent(); p; p = p->parent()) {
        if (isForm(p))
            return p;
        top = p;
    }
    // Null when the component has no parent at all; the caller has to allow for that.
    return top;
}

}  // namespace

TKvLanguageRepository* KvLanguageRepository()
{
    return globalRepository().get();
}

void SetKvLanguageRepository(std::unique_ptr<TKvLanguageRepository> repository)
{
    // The repository held before is destroyed here, so pointers taken earlier from
    // KvLanguageRepository() become invalid.
    globalRepository() = std::move(repository);
}

QString TKvLanguageRepository::LanguageFileNameFor(const QString& programFileName)
{
    const QFileInfo info(programFileName);
    const QString dir = info.path();
    // path() gives "." for a bare name, which is dropped: "plan.exe" gives "plan.lan". Only the
    // last extension is cut, so "bin/plan.v2.exe" gives "bin/plan.v2.lan".
    return (dir.isEmpty() || dir == QLatin1String(".") ? QString() : dir + QLatin1Char('/')) +
           info.completeBaseName() + QStringLiteral(".lan");
}

TKvLanguageRepository::TKvLanguageRepository(const QString& languageFileName) : FFileName(languageFileName)
{
    // Without the file FRepository stays null and the language count 0, so the three name lists
    // come out empty and lookups give "---".
    if (QFileInfo::exists(FFileName)) {
        TKvLanguageRepositorySerializeXMLDoc doc;
        doc.LoadFromFileDecryptedAndDecompressed(FFileName);
        FApplicationName = doc.FileIdentification().Application;
        FVersion = doc.FileIdentification().Version;
        FLanguageCount = doc.GetLanguageCount();
        FRepository = doc.GetLanguageRepository();
    }
    RetrieveInterfaceLanguageNames();
    RetrieveOutputLanguageNames();
    RetrieveLanguageIdentifiers();
}

bool TKvLanguageRepository::GetAvailable() const
{
    return QFileInfo::exists(FFileName);
}

QString TKvLanguageRepository::GetTxt(const QString& id, int language) const
{
    return StringFromRepository(IDToSearchString(id), language);
}

QString TKvLanguageRepository::StringFromRepository(const QString& searchText, int language) const
{
    if (!FRepository || language < 0)
        return kNotFound;
    const QStringList& lines = *FRepository;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(searchText, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype at = i + language + 1;
        return at < lines.size() ? lines[at] : kNotFound;
    }
    return kNotFound;
}

QString TKvLanguageRepository::DeriveLanguageStringsFromName(const QObject* component, const QString& keyPart,
                                                             const QString& text, int language) const
{
    if (text.trimmed().isEmpty())
        return text;
    const QObject* keyOwner = component;
    QString middle;
    if (!isForm(component)) {
        keyOwner = ownerOf(component);
        // A component puts its own name between class and key part, as in "TKvForm.btnOk.Caption",
        // while a form's own key is just "TKvForm.Caption".
        middle = component->objectName() + QLatin1Char('.');
    }
    QString result = kNotFound;
    if (keyOwner) {
        // The class and its ancestors down to, not including, the platform's own classes.
        for (const QMetaObject* m = keyOwner->metaObject(); m && m->className()[0] != 'Q'; m = m->superClass()) {
            const QString key = QString::fromLatin1(m->className()) + QLatin1Char('.') + middle + keyPart;
            // The most derived class is tried first, so a text stored for a subclass wins over the
            // one of its base class.
            const QString found = GetTxt(key, language);
            if (found != kNotFound) {
                result = found;
                break;
            }
        }
    }
    // A text such as "@abc" refers to another line. The part after '@' is searched as it stands,
    // without IDToSearchString, and only once, so an '@' in the text found there is not followed.
    if (result.size() > 3 && result.startsWith(QLatin1Char('@')))
        result = StringFromRepository(result.mid(1), language);
    return result;
}

void TKvLanguageRepository::RetrieveList(const QString& id, QStringList& list) const
{
    list.clear();
    // One entry is added for each language, "---" where the text is missing, so a position in the
    // list is the language number.
    for (int i = 0; i < FLanguageCount; ++i)
        list.append(GetTxt(id, i).trimmed());
}

void TKvLanguageRepository::RetrieveInterfaceLanguageNames()
{
    RetrieveList(QStringLiteral("InterfaceLanguageNames"), FInterfaceLanguageNames);
}

void TKvLanguageRepository::RetrieveOutputLanguageNames()
{
    RetrieveList(QStringLiteral("OutputLanguageNames"), FOutputLanguageNames);
}

void TKvLanguageRepository::RetrieveLanguageIdentifiers()
{
    RetrieveList(QStringLiteral("LanguageIdentifiers"), FLanguageIdentifiers);
}
