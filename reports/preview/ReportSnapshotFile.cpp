// Snapshot files: a header, then pages of drawing items, in Qt's data stream format.
#include "reports/preview/ReportSnapshotFile.h"

#include "library/base/KvStrings.h"
#include "reports/export/KvExportSink.h"
#include "reports/framework/ReportErrors.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

// Stores a rendered report as a file and reads it back without rendering. Saving streams the
// document into memory, each item through WriteItem, and then hands the bytes to the file in one
// write; loading checks the header and rebuilds page after page through ReadItem. The fields carry
// no names or lengths, so writer and reader must keep the same order and types, and a change to
// one needs the same change in the other and a new kVersion.
const TSL tslSnapshotFilter = {"Ostra-rapportbestanden (*.osr)|*.osr", "Ostra report files (*.osr)|*.osr",
                               "Ostra report files (*.osr)|*.osr", "Fichiers de rapport Ostra (*.osr)|*.osr",
                               "Ostra report files (*.osr)|*.osr"};
const TSL tslSnapshotUnreadable = {"Bestand \"%1\" is geen leesbaar Ostra-rapport",
                                   "File \"%1\" is not a readable Ostra report",
                                   "File \"%1\" is not a readable Ostra report",
                                   "Le fichier \"%1\" n'est pas un rapport Ostra lisible",
                                   "File \"%1\" is not a readable Ostra report"};

// Eight bytes without a closing zero, so they are written and compared by size, not as a string.
constexpr char kMagic[8] = {'O', 'S', 'T', 'R', 'A', 'R', 'P', 'T'};
constexpr quint32 kVersion = 1;
// Fixed, because QDataStream otherwise uses the newest format of the Qt it is built with, and
// types such as images can be laid out differently there.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// These values are stored in files and must keep their meaning. 0 stays unused: a read past the
// end of the data yields it.
enum ItemKind : quint8 { kText = 1, kLine = 2, kShade = 3, kPicture = 4 };

// Visitor for std::visit, with one overload per item type. The casts to quint8 and qint32 fix the
// width in the file, which the variables in ReadItem must match.
struct WriteItem {
    QDataStream& s;
    void operator()(const report::TextItem& t) const
    {
        const report::FontSpec& f = t.font();
        s << quint8(kText) << t.x << t.top << t.baseline << t.width << t.text << f.name << f.sizePt << f.bold
          << f.italic << f.underline << f.strikeOut << qint32(t.slot());
    }
    void operator()(const report::LineItem& l) const
    {
        s << quint8(kLine) << l.x1 << l.y1 << l.x2 << l.y2 << l.penWidth;
    }
    void operator()(const report::ShadeItem& h) const
    {
        s << quint8(kShade) << h.x << h.y << h.width << h.height << qint32(h.shade);
    }
    void operator()(const report::PictureItem& p) const
    {
        s << quint8(kPicture) << p.x << p.y << p.width << p.height << p.image;
    }
};

// Appends one item to the page. False for an unknown kind or when the data ran out; a half-read
// item may then already be in the page, so the caller must drop that page.
bool ReadItem(QDataStream& s, report::DisplayPage& page, std::shared_ptr<const report::TextStyle>& lastStyle)
{
    quint8 kind = 0;
    s >> kind;
    switch (kind) {
    case kText: {
        report::TextItem t;
        report::TextStyle style;
        qint32 slot = 0;
        s >> t.x >> t.top >> t.baseline >> t.width >> t.text >> style.font.name >> style.font.sizePt >>
            style.font.bold >> style.font.italic >> style.font.underline >> style.font.strikeOut >> slot;
        style.slot = slot;
        // Runs in the style of the one before share it.
        if (!lastStyle || !(lastStyle->font == style.font) || lastStyle->slot != style.slot)
            lastStyle = std::make_shared<const report::TextStyle>(std::move(style));
        t.style = lastStyle;
        page.items.emplace_back(std::move(t));
        break;
    }
    case kLine: {
        report::LineItem l;
        s >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.penWidth;
        page.items.emplace_back(l);
        break;
    }
    case kShade: {
        report::ShadeItem h;
        qint32 shade = 0;
        s >> h.x >> h.y >> h.width >> h.height >> shade;
        // A value outside the range is pulled to its edge instead of refusing the file: 250
        // becomes 100, -5 becomes 0.
        h.shade = std::clamp<int>(shade, 0, 100);
        page.items.emplace_back(h);
        break;
    }
    case kPicture: {
        report::PictureItem p;
        s >> p.x >> p.y >> p.width >> p.height >> p.image;
        page.items.emplace_back(std::move(p));
        break;
    }
    default:
        return false;
    }
    return s.status() == QDataStream::Ok;
}

}  // namespace

QString ReportSnapshotFilter()
{
    return QString::fromStdString(SLInterface(tslSnapshotFilter));
}

void SaveReportSnapshot(const report::DisplayDocument& document, const QString& fileName)
{
    // Complete before the file object is made, so an exception while building it cannot touch the
    // target. The inner block ends the stream and its buffer before the bytes are used.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream s(&buffer);
        s.writeRawData(kMagic, sizeof kMagic);
        s << kVersion;
        // Set after the header, as in the loader, which must know kVersion before it reads the
        // rest. A quint32 has the same form in each stream version.
        s.setVersion(kStreamVersion);
        s << document.title << quint32(document.pages.size());
        const WriteItem write{s};
        for (const report::DisplayPage& page : document.pages) {
            s << page.widthInch << page.heightInch << quint32(page.items.size());
            for (const report::DisplayItem& item : page.items)
                std::visit(write, item);
        }
    }
    try {
        TKvExportFile file(fileName);
        file.Write(std::string_view(bytes.constData(), size_t(bytes.size())));
        file.Commit();
    } catch (const EKvError& e) {
        throw EReportError(e.Message());
    }
}

report::DisplayDocument LoadReportSnapshot(const QString& fileName)
{
    const auto unreadable = [&fileName] {
        return EReportError(QString::fromStdString(SLInterface(tslSnapshotUnreadable)).arg(fileName));
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable();
    QDataStream s(&file);
    char magic[sizeof kMagic] = {};
    quint32 version = 0;
    // A file shorter than the mark gives a smaller count and is refused before the comparison
    // counts.
    if (s.readRawData(magic, sizeof magic) != int(sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        throw unreadable();
    s >> version;
    if (version != kVersion)
        throw unreadable();
    s.setVersion(kStreamVersion);
    report::DisplayDocument document;
    quint32 pages = 0;
    s >> document.title >> pages;
    // Lives outside the page loop, so equal styles are shared across page ends too.
    std::shared_ptr<const report::TextStyle> lastStyle;
    // Counts come from the file: the items are read one by one, so a damaged count ends at the
    // end of the data instead of reserving memory for it.
    for (quint32 p = 0; p < pages && s.status() == QDataStream::Ok; ++p) {
        report::DisplayPage page;
        quint32 items = 0;
        s >> page.widthInch >> page.heightInch >> items;
        // Written as "not inside the range" so that a NaN size, for which each comparison is
        // false, is refused too.
        if (s.status() != QDataStream::Ok || !(page.widthInch > 0 && page.widthInch < 1000) ||
            !(page.heightInch > 0 && page.heightInch < 1000))
            throw unreadable();
        for (quint32 i = 0; i < items; ++i)
            if (!ReadItem(s, page, lastStyle))
                throw unreadable();
        document.pages.push_back(std::move(page));
    }
    // Catches a failed read of the title or page count, and data left over after the last page. A
    // document with zero pages passes.
    if (s.status() != QDataStream::Ok || !s.atEnd())
        throw unreadable();
    return document;
}
