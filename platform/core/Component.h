// Component layer: the plain interfaces, identifiers, result codes and the Variant that cross the
// boundary between a host and a control library. Only these types cross it: no exceptions, no STL.
#pragma once

#include <cstdint>
#include <cstring>

class QWidget;

namespace platform {

using HRESULT = std::int32_t;
using DispId = std::int32_t;

constexpr HRESULT hr(std::uint32_t code) { return static_cast<HRESULT>(code); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = hr(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = hr(0x80004002u);
inline constexpr HRESULT E_POINTER = hr(0x80004003u);
inline constexpr HRESULT E_FAIL = hr(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = hr(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = hr(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = hr(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = hr(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hr(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = hr(0x80040154u);
inline constexpr HRESULT CO_E_CLASSSTRING = hr(0x800401F3u);
inline constexpr HRESULT CO_E_DLLNOTFOUND = hr(0x800401F8u);
inline constexpr HRESULT CO_E_ERRORINDLL = hr(0x800401F9u);
inline constexpr HRESULT SELFREG_E_TYPELIB = hr(0x80040200u);
inline constexpr HRESULT SELFREG_E_CLASS = hr(0x80040201u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = hr(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = hr(0x80020005u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = hr(0x8002000Eu);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = hr(0x80040200u);
inline constexpr HRESULT CONNECT_E_ADVISELIMIT = hr(0x80040201u);
// Set of a read-only property (control error 383, "Set not supported (read-only property)").
inline constexpr HRESULT CTL_E_SETNOTSUPPORTED = hr(0x800A017Fu);
// A member raised an exception; the control reported it and the call did nothing more.
inline constexpr HRESULT DISP_E_EXCEPTION = hr(0x80020009u);
inline constexpr HRESULT STG_E_READFAULT = hr(0x8003001Eu);
inline constexpr HRESULT STG_E_MEDIUMFULL = hr(0x80030070u);

constexpr bool Succeeded(HRESULT r) { return r >= 0; }
constexpr bool Failed(HRESULT r) { return r < 0; }

// A 128-bit class or interface identifier, laid out as on disk ({d1-d2-d3-d4[0..1]-d4[2..7]}).
struct Guid {
    std::uint32_t d1 = 0;
    std::uint16_t d2 = 0, d3 = 0;
    std::uint8_t d4[8] = {};

    friend bool operator==(const Guid& a, const Guid& b)
    {
        return a.d1 == b.d1 && a.d2 == b.d2 && a.d3 == b.d3 && std::memcmp(a.d4, b.d4, 8) == 0;
    }
    friend bool operator!=(const Guid& a, const Guid& b) { return !(a == b); }

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" into out (at least 39 chars).
    void toString(char* out) const;
    // Parses the braced form (braces optional, hex in either case); false on bad text.
    static bool parse(const char* text, Guid* out);
    // The 16 bytes of the binary form (d1, d2, d3 little-endian, then d4).
    void toBytes(std::uint8_t* out16) const;
    static Guid fromBytes(const std::uint8_t* in16);
};

// Parses a braced identifier at compile time; a malformed literal is a compile error.
constexpr Guid makeGuid(const char (&s)[39])
{
    auto hex = [](char c) -> std::uint32_t {
        if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
        if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
        throw "bad hex digit in identifier";
    };
    auto field = [&](int from, int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v * 16 + hex(s[from + i]);
        return v;
    };
    Guid g;
    g.d1 = field(1, 8);
    g.d2 = static_cast<std::uint16_t>(field(10, 4));
    g.d3 = static_cast<std::uint16_t>(field(15, 4));
    g.d4[0] = static_cast<std::uint8_t>(field(20, 2));
    g.d4[1] = static_cast<std::uint8_t>(field(22, 2));
    for (int i = 0; i < 6; ++i) g.d4[2 + i] = static_cast<std::uint8_t>(field(25 + 2 * i, 2));
    return g;
}

// Colours as automation passes them: 0x00BBGGRR, or 0x80000000 | index for a system colour.
struct OleColor {
    std::uint32_t value = 0;
    friend bool operator==(OleColor a, OleColor b) { return a.value == b.value; }
};
// A device or drawing handle passed as a number (0 = none).
struct OleHandle {
    std::intptr_t value = 0;
    friend bool operator==(OleHandle a, OleHandle b) { return a.value == b.value; }
};

// Interface identifiers of the plain interfaces below.
inline constexpr Guid IID_IUnknown = makeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IClassFactory = makeGuid("{00000001-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IDispatch = makeGuid("{00020400-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IEventSource = makeGuid("{B196B284-BAB4-101A-B69C-00AA00341D07}");
inline constexpr Guid IID_IPersistProps = makeGuid("{7FD52380-4E07-101B-AE2D-08002B2EC713}");
inline constexpr Guid IID_IControlWindow = makeGuid("{B196B288-BAB4-101A-B69C-00AA00341D07}");
inline constexpr Guid IID_IPropertyPage = makeGuid("{B196B28D-BAB4-101A-B69C-00AA00341D07}");
inline constexpr Guid IID_ISpecifyPropertyPages = makeGuid("{B196B28B-BAB4-101A-B69C-00AA00341D07}");

struct IUnknown {
    virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class Variant;

enum class InvokeKind : std::uint16_t { Method = 1, PropertyGet = 2, PropertyPut = 4 };

// Members called by number. Arguments come in declaration order (args[0] is the first).
struct IDispatch : IUnknown {
    virtual HRESULT Invoke(DispId id, InvokeKind kind, const Variant* args, int argCount,
                           Variant* result) = 0;
    // The dispatch id of a member name (case-insensitive); DISP_E_MEMBERNOTFOUND when unknown.
    virtual HRESULT GetIdOfName(const char* name, DispId* id) = 0;

protected:
    ~IDispatch() = default;
};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Events go back to the host through a sink (an IDispatch), synchronously, by event id.
struct IEventSource : IUnknown {
    virtual HRESULT Advise(IDispatch* sink, std::uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;

protected:
    ~IEventSource() = default;
};

// The persisted property stream of a control.
struct IPersistProps : IUnknown {
    virtual HRESULT InitNew() = 0;  // properties at their defaults
    virtual HRESULT Load(const std::uint8_t* data, std::uint32_t size) = 0;
    // Writes the stream into buffer; *size gets the length. With a buffer too small (or null)
    // nothing is written, *size gets the length needed and E_OUTOFMEMORY is returned.
    virtual HRESULT Save(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* size) = 0;

protected:
    ~IPersistProps() = default;
};

// The control's window inside a host widget. The window belongs to the control.
struct IControlWindow : IUnknown {
    virtual HRESULT CreateControlWindow(QWidget* parent, QWidget** window) = 0;
    virtual HRESULT DestroyControlWindow() = 0;
    // Run mode (true) or design mode (false) of the container.
    virtual HRESULT SetUserMode(bool runMode) = 0;

protected:
    ~IControlWindow() = default;
};

// A property page of a control: shows some properties of one object and sets them on Apply.
struct IPropertyPage : IUnknown {
    virtual HRESULT SetObject(IDispatch* object) = 0;  // null releases it
    virtual HRESULT CreatePage(QWidget* parent, QWidget** page) = 0;
    virtual HRESULT Apply() = 0;

protected:
    ~IPropertyPage() = default;
};

// The property pages a control offers its host, by class id (each made by the control library).
struct ISpecifyPropertyPages : IUnknown {
    // Copies at most capacity class ids to pages (may be null with capacity 0); *count gets the
    // number of pages the control has.
    virtual HRESULT GetPages(Guid* pages, int capacity, int* count) = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};

// Signatures of the four exports of a control library.
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
using DllGetClassObjectFn = HRESULT (*)(const Guid& clsid, const Guid& iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();

// Types a Variant can hold; the P… kinds point into the caller's memory (arrays, out-values).
enum class VarType : std::uint16_t {
    Empty, Bool, I2, I4, R8, Bstr, Color, Handle, Unknown, PI2, PI4, PR8,
    UI1, R4,  // byte and single-precision values
    PVar,     // a Variant of the caller's (an out-value of any type)
    Array     // a one-dimensional array of Variants, owned, with its lower bound
};

// A small tagged value for dispatch arguments and results. A text is a UTF-16 copy owned by the
// Variant (like a COM string); an interface pointer is held with a reference.
class Variant {
public:
    Variant() = default;
    Variant(bool b) : type_(VarType::Bool) { u_.b = b; }
    Variant(std::int16_t v) : type_(VarType::I2) { u_.i2 = v; }
    Variant(std::int32_t v) : type_(VarType::I4) { u_.i4 = v; }
    Variant(double v) : type_(VarType::R8) { u_.r8 = v; }
    Variant(OleColor c) : type_(VarType::Color) { u_.color = c.value; }
    Variant(OleHandle h) : type_(VarType::Handle) { u_.handle = h.value; }
    Variant(std::int16_t* p) : type_(VarType::PI2) { u_.pi2 = p; }
    Variant(std::int32_t* p) : type_(VarType::PI4) { u_.pi4 = p; }
    Variant(double* p) : type_(VarType::PR8) { u_.pr8 = p; }
    Variant(std::uint8_t v) : type_(VarType::UI1) { u_.ui1 = v; }
    Variant(float v) : type_(VarType::R4) { u_.r4 = v; }
    Variant(Variant* p) : type_(VarType::PVar) { u_.pvar = p; }
    // An array of count copies of items, indexed from lowerBound.
    static Variant array(const Variant* items, int count, int lowerBound = 0);
    Variant(IUnknown* p) : type_(VarType::Unknown)
    {
        u_.unk = p;
        if (p) p->AddRef();
    }
    // Text from UTF-16 (length < 0: up to the terminating zero).
    Variant(const char16_t* s, int length = -1) : type_(VarType::Bstr) { setText(s, length); }
    Variant(const Variant& o) { copyFrom(o); }
    Variant& operator=(const Variant& o)
    {
        if (this != &o) {
            clear();
            copyFrom(o);
        }
        return *this;
    }
    ~Variant() { clear(); }

    VarType type() const { return type_; }
    bool isEmpty() const { return type_ == VarType::Empty; }

    // Coercions as automation makes them: numbers convert among each other (a double to an
    // integer rounds half to even and must fit), text only to text. False on a mismatch.
    // The exact types are read here, the rest converted out of line.
    bool toBool(bool* out) const
    {
        if (type_ != VarType::Bool) return coerceBool(out);
        *out = u_.b;
        return true;
    }
    bool toI2(std::int16_t* out) const
    {
        if (type_ != VarType::I2) return coerceI2(out);
        *out = u_.i2;
        return true;
    }
    bool toI4(std::int32_t* out) const
    {
        if (type_ != VarType::I4) return coerceI4(out);
        *out = u_.i4;
        return true;
    }
    bool toR8(double* out) const
    {
        if (type_ != VarType::R8) return coerceR8(out);
        *out = u_.r8;
        return true;
    }
    bool toColor(OleColor* out) const
    {
        if (type_ != VarType::Color) return coerceColor(out);
        out->value = u_.color;
        return true;
    }
    bool toHandle(OleHandle* out) const;
    bool toUnknown(IUnknown** out) const;  // borrowed pointer, no reference added
    bool toPI2(std::int16_t** out) const;
    bool toPI4(std::int32_t** out) const;
    bool toPR8(double** out) const;
    // The text (UTF-16, zero-terminated) and its length; false when not a text.
    bool toText(const char16_t** text, int* length) const;
    bool toPVar(Variant** out) const;
    // The elements of an array (borrowed), their count and lower bound; false when not an array.
    bool toArray(const Variant** items, int* count, int* lowerBound) const;

    void clear()
    {
        if (type_ == VarType::Bstr || type_ == VarType::Array || type_ == VarType::Unknown) release();
        type_ = VarType::Empty;
        u_ = {};
        textLength_ = 0;
        lowerBound_ = 0;
    }

private:
    void release();
    bool coerceBool(bool* out) const;
    bool coerceI2(std::int16_t* out) const;
    bool coerceI4(std::int32_t* out) const;
    bool coerceR8(double* out) const;
    bool coerceColor(OleColor* out) const;
    void setText(const char16_t* s, int length);
    void copyFrom(const Variant& o);
    bool toI8(std::int64_t* out) const;

    VarType type_ = VarType::Empty;
    union {
        bool b;
        std::int16_t i2;
        std::int32_t i4;
        double r8;
        std::uint32_t color;
        std::intptr_t handle;
        IUnknown* unk;
        std::int16_t* pi2;
        std::int32_t* pi4;
        double* pr8;
        char16_t* text;
        std::uint8_t ui1;
        float r4;
        Variant* pvar;
        Variant* items;
    } u_ = {};
    int textLength_ = 0;  // also the element count of an array
    int lowerBound_ = 0;
};

}  // namespace platform
