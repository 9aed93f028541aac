// XML data packets of the library data sets: a small tolerant XML parser, the packet reader
// (field definitions, rows, change log) and the writer of the plain Windows-1252 form.
#include "platform/core/DataPacket.h"

#include "platform/core/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace platform {

namespace {

// Unicode code points of the bytes 0x80..0x9F in Windows-1252; the five unused bytes map to
// the control character of the same number, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr int kMaxDepth = 64;

bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// The encoding named in the XML declaration, lower case; empty when there is none.
QByteArray declaredEncoding(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray decl = bytes.left(end).toLower();
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype i = at + 8;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '='))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return {};
    const char quote = decl[i];
    const qsizetype close = decl.indexOf(quote, i + 1);
    return close < 0 ? QByteArray() : decl.mid(i + 1, close - i - 1).trimmed();
}

QString decodeBytes(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringDecoder::Utf16);
        return dec.decode(bytes);
    }
    const QByteArray enc = declaredEncoding(bytes);
    if (enc == "utf-8" || enc == "utf8")
        return QString::fromUtf8(bytes);
    if (!enc.isEmpty() && enc != "windows-1252" && enc != "cp1252" && enc != "iso-8859-1" && enc != "us-ascii") {
        QStringDecoder dec(enc.constData());
        if (dec.isValid())
            return dec.decode(bytes);
    }
    if (enc.isEmpty() && isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeWindows1252(bytes);
}

struct XmlElement {
    QString name;
    std::vector<std::pair<QString, QString>> attrs;
    std::vector<XmlElement> children;

    const QString* attr(QStringView key) const
    {
        for (const auto& [k, v] : attrs)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return &v;
        return nullptr;
    }
    const XmlElement* child(QStringView key) const
    {
        for (const auto& c : children)
            if (c.name.compare(key, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
};

// A forgiving XML parser for data packets: elements and attributes only, text is skipped.
class XmlParser {
public:
    explicit XmlParser(const QString& text) : s_(text) {}

    bool parseDocument(XmlElement& root)
    {
        for (;;) {
            skipText();
            if (atEnd())
                return fail(QStringLiteral("no root element"));
            if (startsWith(u"<?")) {
                if (!skipPast(u"?>"))
                    return false;
            } else if (startsWith(u"<!--")) {
                if (!skipPast(u"-->"))
                    return false;
            } else if (startsWith(u"<!")) {
                if (!skipDeclaration())
                    return false;
            } else {
                return parseElement(root, 0);
            }
        }
    }

    QString error() const { return error_; }

private:
    bool atEnd() const { return i_ >= s_.size(); }
    bool startsWith(QStringView t) const { return QStringView(s_).mid(i_).startsWith(t); }
    static bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
    void skipSpace()
    {
        while (!atEnd() && isSpace(s_[i_]))
            ++i_;
    }
    void skipText()
    {
        while (!atEnd() && s_[i_] != u'<')
            ++i_;
    }

    bool fail(const QString& what)
    {
        if (error_.isEmpty()) {
            const qsizetype upto = std::min(i_, s_.size());
            const auto line = QStringView(s_).left(upto).count(u'\n') + 1;
            error_ = QStringLiteral("%1 (line %2)").arg(what).arg(line);
        }
        return false;
    }

    bool skipPast(QStringView end)
    {
        const qsizetype at = s_.indexOf(end, i_);
        if (at < 0) {
            i_ = s_.size();
            return fail(QStringLiteral("unexpected end of file"));
        }
        i_ = at + end.size();
        return true;
    }

    bool skipDeclaration()
    {
        int brackets = 0;
        for (; !atEnd(); ++i_) {
            const QChar c = s_[i_];
            if (c == u'[')
                ++brackets;
            else if (c == u']')
                --brackets;
            else if (c == u'>' && brackets <= 0) {
                ++i_;
                return true;
            }
        }
        return fail(QStringLiteral("unexpected end of file"));
    }

    QString readName()
    {
        const qsizetype start = i_;
        while (!atEnd()) {
            const QChar c = s_[i_];
            if (isSpace(c) || c == u'/' || c == u'>' || c == u'=' || c == u'<' || c == u'"' || c == u'\'')
                break;
            ++i_;
        }
        return s_.mid(start, i_ - start);
    }

    static QString decodeValue(QStringView raw)
    {
        QString out;
        out.reserve(raw.size());
        for (qsizetype k = 0; k < raw.size(); ++k) {
            const QChar c = raw[k];
            if (c == u'\t' || c == u'\n' || c == u'\r') {
                out += u' ';
                continue;
            }
            if (c != u'&') {
                out += c;
                continue;
            }
            const qsizetype semi = raw.indexOf(u';', k + 1);
            if (semi < 0 || semi - k > 12) {
                out += c;
                continue;
            }
            const QStringView ent = raw.mid(k + 1, semi - k - 1);
            std::optional<char32_t> cp;
            if (ent == u"lt")
                cp = U'<';
            else if (ent == u"gt")
                cp = U'>';
            else if (ent == u"amp")
                cp = U'&';
            else if (ent == u"quot")
                cp = U'"';
            else if (ent == u"apos")
                cp = U'\'';
            else if (ent.startsWith(u'#')) {
                bool ok = false;
                const uint v = (ent.size() > 1 && (ent[1] == u'x' || ent[1] == u'X'))
                                   ? ent.mid(2).toUInt(&ok, 16)
                                   : ent.mid(1).toUInt(&ok, 10);
                if (ok)
                    cp = (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) ? U'\xFFFD' : char32_t(v);
            }
            if (!cp) {
                out += c;
                continue;
            }
            if (*cp > 0xFFFF) {
                out += QChar(QChar::highSurrogate(*cp));
                out += QChar(QChar::lowSurrogate(*cp));
            } else {
                out += QChar(char16_t(*cp));
            }
            k = semi;
        }
        return out;
    }

    bool parseElement(XmlElement& el, int depth)
    {
        if (depth > kMaxDepth)
            return fail(QStringLiteral("elements nested too deeply"));
        ++i_;  // '<'
        el.name = readName();
        if (el.name.isEmpty())
            return fail(QStringLiteral("element without a name"));
        for (;;) {
            skipSpace();
            if (atEnd())
                return fail(QStringLiteral("unexpected end of file"));
            if (startsWith(u"/>")) {
                i_ += 2;
                return true;
            }
            if (s_[i_] == u'>') {
                ++i_;
                break;
            }
            const QString key = readName();
            if (key.isEmpty())
                return fail(QStringLiteral("bad attribute in <%1>").arg(el.name));
            skipSpace();
            if (atEnd() || s_[i_] != u'=')
                return fail(QStringLiteral("attribute %1 without a value").arg(key));
            ++i_;
            skipSpace();
            if (atEnd() || (s_[i_] != u'"' && s_[i_] != u'\''))
                return fail(QStringLiteral("attribute %1 without quotes").arg(key));
            const QChar quote = s_[i_++];
            const qsizetype close = s_.indexOf(quote, i_);
            if (close < 0)
                return fail(QStringLiteral("unexpected end of file"));
            el.attrs.emplace_back(key, decodeValue(QStringView(s_).mid(i_, close - i_)));
            i_ = close + 1;
        }
        for (;;) {
            skipText();
            if (atEnd())
                return fail(QStringLiteral("element <%1> is not closed").arg(el.name));
            if (startsWith(u"</")) {
                i_ += 2;
                const QString end = readName();
                if (end.compare(el.name, Qt::CaseInsensitive) != 0)
                    return fail(QStringLiteral("</%1> closes <%2>").arg(end, el.name));
                return skipPast(u">");
            }
            if (startsWith(u"<!--")) {
                if (!skipPast(u"-->"))
                    return false;
            } else if (startsWith(u"<![CDATA[")) {
                if (!skipPast(u"]]>"))
                    return false;
            } else if (startsWith(u"<?")) {
                if (!skipPast(u"?>"))
                    return false;
            } else {
                el.children.emplace_back();
                if (!parseElement(el.children.back(), depth + 1))
                    return false;
            }
        }
    }

    const QString& s_;
    qsizetype i_ = 0;
    QString error_;
};

FieldDef fieldFromXml(const XmlElement& f, QString& error)
{
    FieldDef def;
    if (const QString* n = f.attr(u"attrname"))
        def.name = n->trimmed();
    if (def.name.isEmpty()) {
        error = QStringLiteral("a field without a name");
        return def;
    }
    // The name becomes an attribute name of every row when the table is written back.
    for (const QChar c : def.name)
        if (c.isSpace() || QStringView(u"=\"'<>/&").contains(c)) {
            error = QStringLiteral("a field name that cannot be written back: %1").arg(def.name);
            return def;
        }
    const QString type = f.attr(u"fieldtype") ? f.attr(u"fieldtype")->trimmed().toLower() : QString();
    const QString subtype = f.attr(u"subtype") ? f.attr(u"subtype")->trimmed().toLower() : QString();
    if (type.startsWith(u'i') || type.startsWith(u"ui"))
        def.type = subtype == u"autoinc" ? FieldType::AutoInc : FieldType::Integer;
    else if (type == u"r8" || type == u"r4" || type.startsWith(u"fixed"))
        def.type = FieldType::Float;
    else if (type == u"boolean")
        def.type = FieldType::Boolean;
    else
        def.type = FieldType::String;
    if (def.type == FieldType::String) {
        if (const QString* w = f.attr(u"width")) {
            bool ok = false;
            const int width = w->trimmed().toInt(&ok);
            if (ok && width > 0 && width <= 65535)
                def.size = width;
        }
    }
    return def;
}

// Converts one attribute text to the field's type; false when it is no value of that type.
bool convertValue(const FieldDef& def, const QString& text, QVariant& out)
{
    if (def.type == FieldType::String) {
        out = text;
        return true;
    }
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = QVariant();
        return true;
    }
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::AutoInc: {
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (!ok)
            return false;
        out = v;
        return true;
    }
    case FieldType::Float: {
        QString n = t;
        if (n.contains(u',') && !n.contains(u'.'))
            n.replace(u',', u'.');
        const QByteArray a = n.toLatin1();
        const char* b = a.constData();
        const char* e = b + a.size();
        if (b != e && *b == '+')
            ++b;
        double v = 0;
        const auto r = std::from_chars(b, e, v);
        if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v))
            return false;
        out = v;
        return true;
    }
    case FieldType::Boolean:
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1")
            out = true;
        else if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"0")
            out = false;
        else
            return false;
        return true;
    case FieldType::String:
        break;
    }
    return false;
}

QString escapeAttr(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\t': out += QStringLiteral("&#9;"); break;
        case u'\n': out += QStringLiteral("&#10;"); break;
        case u'\r': out += QStringLiteral("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

QString formatDouble(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString formatValue(const FieldDef& def, const QVariant& v)
{
    switch (def.type) {
    case FieldType::String: return v.toString();
    case FieldType::Integer:
    case FieldType::AutoInc: return QString::number(v.toLongLong());
    case FieldType::Float: return formatDouble(v.toDouble());
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return {};
}

}  // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *d++ = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray encodeWindows1252(const QString& text, bool* lossless)
{
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == u)
                found = k;
        if (found >= 0) {
            out += char(0x80 + found);
        } else {
            out += '?';
            all = false;
        }
    }
    if (lossless)
        *lossless = all;
    return out;
}

DataPacketResult readDataPacket(const QByteArray& bytes, DataPacket& packet)
{
    DataPacketResult res;
    const QString text = decodeBytes(bytes);
    XmlElement root;
    XmlParser parser(text);
    if (!parser.parseDocument(root)) {
        res.error = QStringLiteral("Not a readable XML file: %1").arg(parser.error());
        return res;
    }
    if (root.name.compare(u"DATAPACKET", Qt::CaseInsensitive) != 0) {
        res.error = QStringLiteral("Not a data packet: the root element is <%1>").arg(root.name);
        return res;
    }
    const XmlElement* meta = root.child(u"METADATA");
    const XmlElement* fieldsEl = meta ? meta->child(u"FIELDS") : nullptr;
    if (!fieldsEl) {
        res.error = QStringLiteral("The data packet has no field definitions");
        return res;
    }
    DataPacket out;
    for (const XmlElement& f : fieldsEl->children) {
        if (f.name.compare(u"FIELD", Qt::CaseInsensitive) != 0)
            continue;
        QString err;
        FieldDef def = fieldFromXml(f, err);
        if (!err.isEmpty()) {
            res.error = QStringLiteral("The data packet has %1").arg(err);
            return res;
        }
        for (const FieldDef& d : out.fields)
            if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
                res.error = QStringLiteral("The data packet defines the field %1 twice").arg(def.name);
                return res;
            }
        out.fields.push_back(def);
    }
    if (out.fields.empty()) {
        res.error = QStringLiteral("The data packet has no field definitions");
        return res;
    }

    // Change log: triples of row number, number of the row it replaces, state (1-based rows).
    std::map<qsizetype, qsizetype> replaces;
    qint64 autoInc = 0;
    if (const XmlElement* params = meta->child(u"PARAMS")) {
        if (const QString* log = params->attr(u"CHANGE_LOG")) {
            const QStringList parts = log->simplified().split(u' ', Qt::SkipEmptyParts);
            for (qsizetype k = 0; k + 2 < parts.size(); k += 3) {
                const qsizetype row = parts[k].toLongLong();
                const qsizetype orig = parts[k + 1].toLongLong();
                const int state = parts[k + 2].toInt();
                if ((state & 8) && row > 0 && orig > 0 && orig < row)
                    replaces[row] = orig;
            }
        }
        if (const QString* ai = params->attr(u"AUTOINCVALUE"))
            autoInc = ai->trimmed().toLongLong();
    }

    std::vector<std::vector<QVariant>> all;
    std::vector<int> states;
    if (const XmlElement* rowData = root.child(u"ROWDATA")) {
        for (const XmlElement& r : rowData->children) {
            if (r.name.compare(u"ROW", Qt::CaseInsensitive) != 0)
                continue;
            const qsizetype rowNo = qsizetype(all.size()) + 1;
            int state = 0;
            if (const QString* rs = r.attr(u"RowState"))
                state = rs->trimmed().toInt();
            // A modified row holds only what changed; the rest comes from the row it replaces.
            const std::vector<QVariant>* base = nullptr;
            if (state & 8) {
                if (auto it = replaces.find(rowNo); it != replaces.end())
                    base = &all[size_t(it->second - 1)];
                else if (!all.empty() && (states.back() & 1))
                    base = &all.back();
            }
            std::vector<QVariant> values(out.fields.size());
            for (size_t f = 0; f < out.fields.size(); ++f) {
                const QString* a = r.attr(out.fields[f].name);
                if (!a) {
                    if (base)
                        values[f] = (*base)[f];
                    continue;
                }
                if (!convertValue(out.fields[f], *a, values[f])) {
                    res.error = QStringLiteral("Row %1, field %2: \"%3\" is not a valid value")
                                    .arg(rowNo)
                                    .arg(out.fields[f].name, *a);
                    return res;
                }
            }
            all.push_back(std::move(values));
            states.push_back(state);
        }
    }
    for (auto& [row, orig] : replaces)
        if (orig >= 1 && size_t(orig) <= states.size())
            states[size_t(orig - 1)] |= 1;
    for (size_t k = 0; k < all.size(); ++k)
        if (!(states[k] & 3))
            out.rows.push_back(std::move(all[k]));

    qint64 maxId = 0;
    for (size_t f = 0; f < out.fields.size(); ++f)
        if (out.fields[f].type == FieldType::AutoInc)
            for (const auto& row : out.rows)
                if (!row[f].isNull())
                    maxId = std::max(maxId, row[f].toLongLong());
    out.autoIncValue = std::max<qint64>({autoInc, maxId + 1, 1});

    packet = std::move(out);
    res.ok = true;
    return res;
}

QByteArray writeDataPacket(const DataPacket& packet)
{
    QString x;
    // The declaration names the encoding, so no reader takes the bytes for UTF-8.
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>\n");
    x += QStringLiteral("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const FieldDef& f : packet.fields) {
        x += QStringLiteral("<FIELD attrname=\"%1\"").arg(escapeAttr(f.name));
        switch (f.type) {
        case FieldType::String:
            x += QStringLiteral(" fieldtype=\"string\"");
            if (f.size > 0)
                x += QStringLiteral(" WIDTH=\"%1\"").arg(f.size);
            break;
        case FieldType::Integer: x += QStringLiteral(" fieldtype=\"i4\""); break;
        case FieldType::AutoInc:
            x += QStringLiteral(" fieldtype=\"i4\" readonly=\"true\" SUBTYPE=\"Autoinc\"");
            break;
        case FieldType::Float: x += QStringLiteral(" fieldtype=\"r8\""); break;
        case FieldType::Boolean: x += QStringLiteral(" fieldtype=\"boolean\""); break;
        }
        x += QStringLiteral("/>");
    }
    x += QStringLiteral("</FIELDS><PARAMS AUTOINCVALUE=\"%1\"/></METADATA>\n<ROWDATA>\n")
             .arg(packet.autoIncValue);
    for (const auto& row : packet.rows) {
        x += QStringLiteral("<ROW");
        for (size_t f = 0; f < packet.fields.size() && f < row.size(); ++f) {
            if (row[f].isNull())
                continue;
            x += QStringLiteral(" %1=\"%2\"")
                     .arg(packet.fields[f].name, escapeAttr(formatValue(packet.fields[f], row[f])));
        }
        x += QStringLiteral("/>\n");
    }
    x += QStringLiteral("</ROWDATA></DATAPACKET>\n");

    // What Windows-1252 cannot hold becomes a character reference.
    QByteArray out;
    out.reserve(x.size());
    for (qsizetype k = 0; k < x.size(); ++k) {
        const QChar c = x[k];
        bool ok = true;
        const QByteArray b = encodeWindows1252(QString(c), &ok);
        if (ok) {
            out += b;
            continue;
        }
        char32_t cp = c.unicode();
        if (c.isHighSurrogate() && k + 1 < x.size() && x[k + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(c, x[++k]);
        out += "&#" + QByteArray::number(quint32(cp)) + ';';
    }
    return out;
}

DataPacketResult loadDataPacket(const QString& path, DataPacket& packet)
{
    DataPacketResult res;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        res.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return res;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        res.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return res;
    }
    res = readDataPacket(bytes, packet);
    if (!res.ok)
        res.error = QStringLiteral("%1: %2").arg(path, res.error);
    return res;
}

DataPacketResult saveDataPacket(const QString& path, const DataPacket& packet)
{
    DataPacketResult res;
    QString reason;
    res.ok = saveWholeFile(path, writeDataPacket(packet), &reason);
    if (!res.ok)
        res.error = QStringLiteral("Cannot write %1: %2").arg(path, reason);
    return res;
}

}  // namespace platform
