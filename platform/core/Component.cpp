// Component layer: identifiers and the Variant's conversions.
#include "platform/core/Component.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {

// Fields print as numbers, so d1, d2 and d3 show their most significant byte first, unlike in
// toBytes. The 39 is 38 characters plus the terminating zero.
void Guid::toString(char* out) const
{
    std::snprintf(out, 39, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", d1, d2, d3, d4[0],
                  d4[1], d4[2], d4[3], d4[4], d4[5], d4[6], d4[7]);
}

// Length alone picks the form: 38 must have both braces, 36 has none. *out is written only once
// the whole text is accepted, so a failure leaves it unchanged.
bool Guid::parse(const char* text, Guid* out)
{
    if (!text || !out) return false;
    std::size_t n = std::strlen(text);
    const char* s = text;
    if (n == 38) {
        if (s[0] != '{' || s[37] != '}') return false;
        ++s;
        n = 36;
    }
    if (n != 36) return false;
    std::uint8_t bytes[16];
    int k = 0;
    for (std::size_t i = 0; i < 36;) {
        // The groups 8-4-4-4-12 all have an even number of digits, so a pair never straddles a
        // dash, and 32 digits fill bytes exactly.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (s[i] != '-') return false;
            ++i;
            continue;
        }
        int v = 0;
        for (int j = 0; j < 2; ++j) {
            const char c = s[i + j];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            v = v * 16 + d;
        }
        bytes[k++] = static_cast<std::uint8_t>(v);
        i += 2;
    }
    Guid g;
    // Text runs from the most significant digit: "00020400" gives bytes 00 02 04 00 and d1 =
    // 0x00020400, which toBytes then stores as 00 04 02 00.
    g.d1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | bytes[3];
    g.d2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    g.d3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    std::memcpy(g.d4, bytes + 8, 8);
    *out = g;
    return true;
}

void Guid::toBytes(std::uint8_t* o) const
{
    o[0] = d1 & 0xFF;
    o[1] = (d1 >> 8) & 0xFF;
    o[2] = (d1 >> 16) & 0xFF;
    o[3] = (d1 >> 24) & 0xFF;
    o[4] = d2 & 0xFF;
    o[5] = (d2 >> 8) & 0xFF;
    o[6] = d3 & 0xFF;
    o[7] = (d3 >> 8) & 0xFF;
    std::memcpy(o + 8, d4, 8);
}

Guid Guid::fromBytes(const std::uint8_t* i)
{
    Guid g;
    // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would not
    // fit after << 24.
    g.d1 = std::uint32_t(i[0]) | (std::uint32_t(i[1]) << 8) | (std::uint32_t(i[2]) << 16) |
           (std::uint32_t(i[3]) << 24);
    g.d2 = static_cast<std::uint16_t>(i[4] | (i[5] << 8));
    g.d3 = static_cast<std::uint16_t>(i[6] | (i[7] << 8));
    std::memcpy(g.d4, i + 8, 8);
    return g;
}

// Overwrites u_ without freeing it, so the Variant must own nothing at this point. A null s
// becomes an empty, terminated text rather than a null pointer.
void Variant::setText(const char16_t* s, int length)
{
    if (!s) length = 0;
    else if (length < 0) {
        length = 0;
        while (s[length]) ++length;
    }
    u_.text = new char16_t[static_cast<std::size_t>(length) + 1];
    if (length > 0) std::memcpy(u_.text, s, sizeof(char16_t) * static_cast<std::size_t>(length));
    u_.text[length] = 0;
    textLength_ = length;
}

// Expects a Variant that owns nothing: a new one, or one that operator= has just cleared.
// Otherwise the old text, array or reference would leak.
void Variant::copyFrom(const Variant& o)
{
    type_ = o.type_;
    if (o.type_ == VarType::Bstr) {
        setText(o.u_.text, o.textLength_);
        return;
    }
    if (o.type_ == VarType::Array) {
        u_.items = new Variant[static_cast<std::size_t>(o.textLength_)];
        // Element assignment makes the copy deep: texts are duplicated, nested arrays recurse and
        // interface pointers gain a reference.
        for (int i = 0; i < o.textLength_; ++i) u_.items[i] = o.u_.items[i];
        textLength_ = o.textLength_;
        lowerBound_ = o.lowerBound_;
        return;
    }
    // The other kinds copy bit for bit, so a P… copy points to the same caller memory as the
    // original.
    u_ = o.u_;
    if (type_ == VarType::Unknown && u_.unk) u_.unk->AddRef();
}

// Leaves the tag and the pointer as they were; clear() must reset them afterwards, or the next
// clear would free them again.
void Variant::release()
{
    if (type_ == VarType::Bstr) delete[] u_.text;
    else if (type_ == VarType::Array) delete[] u_.items;
    else if (type_ == VarType::Unknown && u_.unk) u_.unk->Release();
}

// Null items or a negative count gives an empty array. The bound is only stored: with lowerBound 1
// and three items, index 1 is still items[0].
Variant Variant::array(const Variant* items, int count, int lowerBound)
{
    Variant v;
    v.type_ = VarType::Array;
    count = items ? std::max(count, 0) : 0;
    v.u_.items = new Variant[static_cast<std::size_t>(count)];
    for (int i = 0; i < count; ++i) v.u_.items[i] = items[i];
    v.textLength_ = count;
    v.lowerBound_ = lowerBound;
    return v;
}

bool Variant::toPVar(Variant** out) const
{
    if (type_ != VarType::PVar) return false;
    *out = u_.pvar;
    return true;
}

bool Variant::toArray(const Variant** items, int* count, int* lowerBound) const
{
    if (type_ != VarType::Array) return false;
    *items = u_.items;
    if (count) *count = textLength_;
    if (lowerBound) *lowerBound = lowerBound_;
    return true;
}

// Shared integer step of the coercions, which then apply their own range. Empty, text, interface
// pointers and arrays fail here.
bool Variant::toI8(std::int64_t* out) const
{
    switch (type_) {
    case VarType::Bool: *out = u_.b ? -1 : 0; return true;  // automation's true is -1
    case VarType::I2: *out = u_.i2; return true;
    case VarType::I4: *out = u_.i4; return true;
    case VarType::UI1: *out = u_.ui1; return true;
    case VarType::Color: *out = static_cast<std::int64_t>(u_.color); return true;
    case VarType::Handle: *out = static_cast<std::int64_t>(u_.handle); return true;
    case VarType::R8: {
        // 9.0e18 lies below 2^63 (about 9.22e18), so the cast cannot overflow; NaN and infinities
        // are refused first. With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
        if (!std::isfinite(u_.r8) || std::fabs(u_.r8) > 9.0e18) return false;
        *out = static_cast<std::int64_t>(std::nearbyint(u_.r8));
        return true;
    }
    default: return false;
    }
}

bool Variant::coerceBool(bool* out) const
{
    if (type_ == VarType::Bool) {
        *out = u_.b;
        return true;
    }
    // Tested before toI8 would round: 0.3 is true here but would round to 0, and 1e300 is true
    // though it fits no integer.
    if (type_ == VarType::R8) {
        *out = u_.r8 != 0.0;
        return true;
    }
    std::int64_t v;
    if (!toI8(&v)) return false;
    *out = v != 0;
    return true;
}

bool Variant::coerceI2(std::int16_t* out) const
{
    std::int64_t v;
    // The range applies after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and
    // fails.
    if (!toI8(&v) || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        return false;
    *out = static_cast<std::int16_t>(v);
    return true;
}

bool Variant::coerceI4(std::int32_t* out) const
{
    std::int64_t v;
    // Through toI8, 0x80000005 would be 2147483653 and fail the range test; here it becomes
    // -2147483643.
    if (type_ == VarType::Color) {  // colours keep their bits
        *out = static_cast<std::int32_t>(u_.color);
        return true;
    }
    if (!toI8(&v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return false;
    *out = static_cast<std::int32_t>(v);
    return true;
}

bool Variant::coerceR8(double* out) const
{
    if (type_ == VarType::R8) {
        *out = u_.r8;
        return true;
    }
    if (type_ == VarType::R4) {
        *out = u_.r4;
        return true;
    }
    std::int64_t v;
    if (!toI8(&v)) return false;
    *out = static_cast<double>(v);
    return true;
}

bool Variant::coerceColor(OleColor* out) const
{
    if (type_ == VarType::Color) {
        out->value = u_.color;
        return true;
    }
    // Reverses coerceI4: -2147483643 becomes 0x80000005 again, where the test below would refuse a
    // negative number. A true Bool, being -1, is refused there.
    if (type_ == VarType::I4) {  // hosts often pass colours as plain numbers
        out->value = static_cast<std::uint32_t>(u_.i4);
        return true;
    }
    std::int64_t v;
    if (!toI8(&v) || v < 0 || v > 0xFFFFFFFFll) return false;
    out->value = static_cast<std::uint32_t>(v);
    return true;
}

bool Variant::toHandle(OleHandle* out) const
{
    if (type_ == VarType::Handle) {
        out->value = u_.handle;
        return true;
    }
    if (type_ == VarType::I4 || type_ == VarType::I2) {
        std::int64_t v;
        // The result needs no check, since toI8 succeeds for both I4 and I2.
        toI8(&v);
        out->value = static_cast<std::intptr_t>(v);
        return true;
    }
    return false;
}

bool Variant::toUnknown(IUnknown** out) const
{
    if (type_ == VarType::Unknown) {
        *out = u_.unk;
        return true;
    }
    // An empty Variant counts as a null interface, so success does not mean the pointer is usable.
    if (type_ == VarType::Empty) {
        *out = nullptr;
        return true;
    }
    return false;
}

// Needs the exact tag, as do toPI4 and toPR8: a pointer to another width cannot be converted.
bool Variant::toPI2(std::int16_t** out) const
{
    if (type_ != VarType::PI2) return false;
    *out = u_.pi2;
    return true;
}

bool Variant::toPI4(std::int32_t** out) const
{
    if (type_ != VarType::PI4) return false;
    *out = u_.pi4;
    return true;
}

bool Variant::toPR8(double** out) const
{
    if (type_ != VarType::PR8) return false;
    *out = u_.pr8;
    return true;
}

// The text stays owned by the Variant and is gone once that is cleared or assigned. Length counts
// UTF-16 units and may include embedded zeros.
bool Variant::toText(const char16_t** text, int* length) const
{
    if (type_ != VarType::Bstr) return false;
    *text = u_.text;
    if (length) *length = textLength_;
    return true;
}

}  // namespace platform
