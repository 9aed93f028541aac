// Persisted property stream of a control: one exchange routine writes, reads or resets the
// properties in a fixed order (values without names, little-endian), so the three cannot drift.
#pragma once

#include "platform/core/Component.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

// A font as the standard font object persists it.
struct FontDesc {
    QString name = QStringLiteral("Arial");
    std::int64_t sizeCy = 100000;  // points × 10000
    std::int16_t weight = 400;
    std::int16_t charset = 0;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    double pointSize() const { return static_cast<double>(sizeCy) / 10000.0; }
    friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

// Class id of the standard font object, written before a font's own stream.
inline constexpr Guid CLSID_StdFont = makeGuid("{0BE35203-8F91-11CE-9DE3-00AA004BB851}");

class PropExchange {
public:
    enum class Mode { Save, Load, Reset };

    static PropExchange forSave() { return PropExchange(Mode::Save, nullptr, 0); }
    static PropExchange forLoad(const std::uint8_t* data, std::size_t size)
    {
        return PropExchange(Mode::Load, data, size);
    }
    static PropExchange forReset() { return PropExchange(Mode::Reset, nullptr, 0); }

    Mode mode() const { return mode_; }
    bool isLoading() const { return mode_ == Mode::Load; }
    // False after a load ran past the end or met a malformed value; later exchanges then keep
    // their values.
    bool ok() const { return ok_; }
    // Marks a load as failed (a value outside what the reader accepts).
    void fail() { ok_ = false; }
    // Bytes not read by a load.
    std::size_t remaining() const { return size_ - pos_; }
    const std::vector<std::uint8_t>& bytes() const { return out_; }

    void exBool(bool& v, bool def);  // one byte
    void exShort(std::int16_t& v, std::int16_t def);
    void exLong(std::int32_t& v, std::int32_t def);
    void exULong(std::uint32_t& v, std::uint32_t def);
    void exDouble(double& v, double def);
    void exColor(OleColor& v, OleColor def);
    // Archive form: a length byte (0xFF then 16 or 32 bits for longer texts), then the
    // characters in Windows-1252.
    void exText(QString& v, const QString& def);
    // Flag byte 0x00, the standard font object's class id and the font's stream; a flag byte
    // 0xFF alone stands for the default font. writeDefaultAsFlag writes 0xFF when v == def.
    void exFont(FontDesc& v, const FontDesc& def, bool writeDefaultAsFlag);

private:
    PropExchange(Mode m, const std::uint8_t* data, std::size_t size)
        : mode_(m), in_(data), size_(data ? size : 0)
    {}
    bool read(void* dst, std::size_t n);
    void write(const void* src, std::size_t n);
    template <class T>
    bool readLE(T* v);
    template <class T>
    void writeLE(T v);

    Mode mode_;
    const std::uint8_t* in_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
    std::vector<std::uint8_t> out_;
};

// A control's property stream through its exchange routine (called with a PropExchange&).
// Loading: E_POINTER without data; a damaged stream leaves the properties as they were and
// gives STG_E_READFAULT.
template <class Exchange>
HRESULT loadPropertyStream(const std::uint8_t* data, std::uint32_t size, Exchange&& exchange)
{
    if (!data && size > 0)
        return E_POINTER;
    PropExchange backup = PropExchange::forSave();
    exchange(backup);
    PropExchange px = PropExchange::forLoad(data, size);
    exchange(px);
    if (px.ok())
        return S_OK;
    PropExchange restore = PropExchange::forLoad(backup.bytes().data(), backup.bytes().size());
    exchange(restore);
    return STG_E_READFAULT;
}

// Saving: *size gets the stream's length; E_OUTOFMEMORY (nothing written) when buffer is
// missing or smaller.
template <class Exchange>
HRESULT savePropertyStream(Exchange&& exchange, std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* size)
{
    if (!size)
        return E_POINTER;
    PropExchange px = PropExchange::forSave();
    exchange(px);
    const std::vector<std::uint8_t>& bytes = px.bytes();
    *size = static_cast<std::uint32_t>(bytes.size());
    if (!buffer || capacity < bytes.size())
        return E_OUTOFMEMORY;
    std::copy(bytes.begin(), bytes.end(), buffer);
    return S_OK;
}

}  // namespace platform
