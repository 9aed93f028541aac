// Persisted property stream: binary exchange of the property types a control persists.
#include "platform/core/PropExchange.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>
#include <cstring>

namespace platform {

// Bounds check for every load through readLE. pos_ never passes size_, so size_ - pos_ cannot
// wrap, whereas pos_ + n could overflow. The first failure clears ok_ and leaves pos_ alone; from
// then on each call fails here, so one damaged value stops the rest of the load.
bool PropExchange::read(void* dst, std::size_t n)
{
    if (!ok_ || n > size_ - pos_) {
        ok_ = false;
        return false;
    }
    std::memcpy(dst, in_ + pos_, n);
    pos_ += n;
    return true;
}

void PropExchange::write(const void* src, std::size_t n)
{
    const auto* p = static_cast<const std::uint8_t*>(src);
    out_.insert(out_.end(), p, p + n);
}

// Assembles the value by shifting, so the result does not depend on the host's byte order: bytes
// 34 12 give 0x1234. On failure *v is untouched, which is why callers may pass an uninitialised
// local as long as they test the result.
template <class T>
bool PropExchange::readLE(T* v)
{
    std::uint8_t b[sizeof(T)];
    if (!read(b, sizeof(T))) return false;
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u |= std::uint64_t(b[i]) << (8 * i);
    // A double takes over the 64-bit pattern; a cast would convert the integer's numeric value
    // instead.
    if constexpr (std::is_same_v<T, double>) {
        std::memcpy(v, &u, sizeof(double));
    } else {
        *v = static_cast<T>(u);
    }
    return true;
}

// Counterpart of readLE. T alone decides how many bytes go out, so callers name it explicitly
// where the argument's own type would give another width.
template <class T>
void PropExchange::writeLE(T v)
{
    std::uint64_t u = 0;
    if constexpr (std::is_same_v<T, double>) std::memcpy(&u, &v, sizeof(double));
    else u = static_cast<std::uint64_t>(v);
    std::uint8_t b[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * i));
    write(b, sizeof(T));
}

void PropExchange::exBool(bool& v, bool def)
{
    switch (mode_) {
    case Mode::Reset: v = def; break;
    case Mode::Save: writeLE<std::uint8_t>(v ? 1 : 0); break;
    case Mode::Load: {
        // Any nonzero byte loads as true, though Save writes only 0 or 1.
        std::uint8_t b;
        if (readLE(&b)) v = b != 0;
        break;
    }
    }
}

void PropExchange::exShort(std::int16_t& v, std::int16_t def)
{
    switch (mode_) {
    case Mode::Reset: v = def; break;
    case Mode::Save: writeLE<std::uint16_t>(static_cast<std::uint16_t>(v)); break;
    case Mode::Load: {
        std::uint16_t u;
        if (readLE(&u)) v = static_cast<std::int16_t>(u);
        break;
    }
    }
}

// Shares exULong's four-byte form: -1 travels as FF FF FF FF and comes back as -1. After a failed
// load u still holds the old v, so the assignment back changes nothing.
void PropExchange::exLong(std::int32_t& v, std::int32_t def)
{
    std::uint32_t u = static_cast<std::uint32_t>(v);
    exULong(u, static_cast<std::uint32_t>(def));
    v = static_cast<std::int32_t>(u);
}

void PropExchange::exULong(std::uint32_t& v, std::uint32_t def)
{
    switch (mode_) {
    case Mode::Reset: v = def; break;
    case Mode::Save: writeLE(v); break;
    case Mode::Load: {
        std::uint32_t u;
        if (readLE(&u)) v = u;
        break;
    }
    }
}

void PropExchange::exDouble(double& v, double def)
{
    switch (mode_) {
    case Mode::Reset: v = def; break;
    case Mode::Save: writeLE(v); break;
    case Mode::Load: {
        // Read into a local first, so that a rejected number never reaches v.
        double d;
        if (!readLE(&d)) break;
        if (!std::isfinite(d)) {  // a stream with NaN or infinity is damaged
            ok_ = false;
            break;
        }
        v = d;
        break;
    }
    }
}

void PropExchange::exColor(OleColor& v, OleColor def)
{
    exULong(v.value, def.value);
}

void PropExchange::exText(QString& v, const QString& def)
{
    if (mode_ == Mode::Reset) {
        v = def;
        return;
    }
    if (mode_ == Mode::Save) {
        QStringEncoder enc("windows-1252");
        QByteArray bytes = enc.isValid() ? QByteArray(enc(v)) : v.toLatin1();
        const std::size_t n = static_cast<std::size_t>(bytes.size());
        // Lengths up to 254 fit the single byte. 300 (0x012C) becomes FF 2C 01. The 16-bit form
        // stops at 65533 because 0xFFFE marks a UTF-16 text and 0xFFFF announces a 32-bit length,
        // so 65534 is already written as FF FF FF FE FF 00 00.
        if (n < 0xFF) {
            writeLE<std::uint8_t>(static_cast<std::uint8_t>(n));
        } else if (n < 0xFFFE) {
            writeLE<std::uint8_t>(0xFF);
            writeLE<std::uint16_t>(static_cast<std::uint16_t>(n));
        } else {
            writeLE<std::uint8_t>(0xFF);
            writeLE<std::uint16_t>(0xFFFF);
            writeLE<std::uint32_t>(static_cast<std::uint32_t>(n));
        }
        write(bytes.constData(), n);
        return;
    }
    std::uint8_t b = 0;
    if (!readLE(&b)) return;
    std::uint32_t n = b;
    bool wide = false;
    if (b == 0xFF) {
        std::uint16_t w = 0;
        if (!readLE(&w)) return;
        if (w == 0xFFFE) {  // marker of a UTF-16 text, then the length again
            wide = true;
            if (!readLE(&b)) return;
            n = b;
            if (b == 0xFF) {
                if (!readLE(&w)) return;
                n = w;
            }
        } else {
            n = w;
        }
        // Reached from both the narrow and the wide branch, so a UTF-16 text can carry a 32-bit
        // length too.
        if (n == 0xFFFF) {
            std::uint32_t d = 0;
            if (!readLE(&d)) return;
            n = d;
        }
    }
    // n counts characters, two bytes each in a wide text. The size is checked before anything is
    // allocated or read, so a damaged length cannot cause a huge resize.
    const std::size_t bytes = static_cast<std::size_t>(n) * (wide ? 2 : 1);
    if (bytes > remaining()) {
        ok_ = false;
        return;
    }
    const char* p = reinterpret_cast<const char*>(in_ + pos_);
    if (wide) {
        QString s;
        s.resize(static_cast<qsizetype>(n));
        for (std::uint32_t i = 0; i < n; ++i)
            s[i] = QChar(static_cast<char16_t>(std::uint8_t(p[2 * i]) | (std::uint8_t(p[2 * i + 1]) << 8)));
        v = s;
    } else {
        QStringDecoder dec("windows-1252");
        v = dec.isValid() ? QString(dec(QByteArrayView(p, static_cast<qsizetype>(n))))
                          : QString::fromLatin1(p, static_cast<qsizetype>(n));
    }
    // The characters were taken straight from in_ without read(), so the position has to be
    // advanced by hand.
    pos_ += bytes;
}

void PropExchange::exFont(FontDesc& v, const FontDesc& def, bool writeDefaultAsFlag)
{
    if (mode_ == Mode::Reset) {
        v = def;
        return;
    }
    if (mode_ == Mode::Save) {
        // The flag carries no font data: a load fills in the def it is given, so saving and
        // loading must pass the same default.
        if (writeDefaultAsFlag && v == def) {
            writeLE<std::uint8_t>(0xFF);
            return;
        }
        writeLE<std::uint8_t>(0x00);
        std::uint8_t id[16];
        CLSID_StdFont.toBytes(id);
        write(id, 16);
        writeLE<std::uint8_t>(0x01);  // stream version
        writeLE<std::uint16_t>(static_cast<std::uint16_t>(v.charset));
        // Style bits as the load tests them below: italic with strikethrough gives 0x0A.
        writeLE<std::uint8_t>(static_cast<std::uint8_t>((v.italic ? 0x02 : 0) | (v.underline ? 0x04 : 0) |
                                                        (v.strikethrough ? 0x08 : 0)));
        writeLE<std::uint16_t>(static_cast<std::uint16_t>(v.weight));
        writeLE<std::uint32_t>(static_cast<std::uint32_t>(v.sizeCy));
        // Latin-1 uses one byte per character, so cutting at 255 keeps the length within its byte
        // without splitting a character.
        const QByteArray name = v.name.toLatin1().left(255);
        writeLE<std::uint8_t>(static_cast<std::uint8_t>(name.size()));
        write(name.constData(), static_cast<std::size_t>(name.size()));
        return;
    }
    std::uint8_t flag = 0;
    if (!readLE(&flag)) return;
    // Accepted whatever writeDefaultAsFlag says, since that argument only affects saving.
    if (flag == 0xFF) {
        v = def;
        return;
    }
    std::uint8_t id[16];
    if (flag != 0x00 || !read(id, 16) || Guid::fromBytes(id) != CLSID_StdFont) {
        ok_ = false;
        return;
    }
    std::uint8_t version = 0, attrs = 0, len = 0;
    std::uint16_t charset = 0, weight = 0;
    std::uint32_t size = 0;
    // The || chain reads the fields from left to right in the order Save wrote them, and stops at
    // the first one that is cut short.
    if (!readLE(&version) || !readLE(&charset) || !readLE(&attrs) || !readLE(&weight) ||
        !readLE(&size) || !readLE(&len))
        return;
    if (version != 0x01 || len > remaining()) {
        ok_ = false;
        return;
    }
    // Filled separately and assigned at the end, so v is either replaced whole or left as it was.
    FontDesc f;
    f.name = QString::fromLatin1(reinterpret_cast<const char*>(in_ + pos_), len);
    pos_ += len;
    f.charset = static_cast<std::int16_t>(charset);
    f.italic = (attrs & 0x02) != 0;
    f.underline = (attrs & 0x04) != 0;
    f.strikethrough = (attrs & 0x08) != 0;
    f.weight = static_cast<std::int16_t>(weight);
    f.sizeCy = size;
    v = f;
}

}  // namespace platform
