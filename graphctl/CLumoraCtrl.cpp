// The graph control object: interfaces, persisted properties, window, layout, scroll bars and
// the drawing cycle.
#include "graphctl/CLumoraCtrl.h"

#include "graphctl/CLumoraWnd.h"
#include "graphctl/LumoraIds.h"
#include "graphctl/LumoraModule.h"
#include "platform/gui/CursorShapes.h"
#include "platform/gui/QPainterDrawDevice.h"
#include "platform/gui/SysColor.h"

#include <QCursor>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include <sys/mman.h>

using platform::DevRect;
using platform::HRESULT;

namespace {

// The default extent of a new control: 200 × 100 pixels at 96 pixels per inch, in HIMETRIC.
constexpr std::int32_t kDefaultExtentX = 5292;
// 100 pixels × 2540 / 96 = 2645.8, rounded to 2646; CreateControlWindow turns it back into 100
// pixels. Both extents have to change together with the size they stand for.
constexpr std::int32_t kDefaultExtentY = 2646;
// The largest extent a property stream may give: 8192 pixels at 96 pixels per inch, so that the
// window and its retained picture stay within reason.
constexpr std::int32_t kMaxExtent = 8192 * 2540 / 96;

// Zero is accepted, since CreateControlWindow widens an empty extent to one pixel. The upper bound
// comes from an integer division: 8192 × 2540 / 96 = 216746.
bool IsUsableExtent(std::int32_t v) { return v >= 0 && v <= kMaxExtent; }

platform::FontDesc DefaultFont() { return platform::FontDesc{}; }

// Refuses zero, negative steps, infinities and NaN. Load uses it to decide whether a step from a
// stream replaces the present one.
bool IsValidGridStep(double v) { return std::isfinite(v) && v > 0.0; }

// The pixels of a picture in huge pages (2 MiB), where the system offers them on request.
struct HugeBlock {
    // The aligned start and the length left after trimming, which are exactly what munmap needs
    // later. The length can exceed what the picture in it uses.
    void* start;
    std::size_t length;
};

// The blocks of pictures no longer used, kept for the next pictures: a new block costs its page
// faults again, at every step of a resize and at every window opened after one was closed. At
// most two are kept; a picture's memory may be given back on any thread.
class SpareHugeBlocks {
public:
    // The smallest kept block of at least `length` bytes, or nullptr.
    HugeBlock* Take(std::size_t length)
    {
        // Best fit: with blocks of 4 and 6 MiB kept, a request for 2 MiB gets the one of 4. The
        // block leaves the list under the lock, so two pictures cannot receive the same memory.
        const std::lock_guard<std::mutex> hold(lock_);
        auto best = blocks_.end();
        for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
            if ((*it)->length >= length && (best == blocks_.end() || (*it)->length < (*best)->length))
                best = it;
        if (best == blocks_.end())
            return nullptr;
        HugeBlock* block = *best;
        blocks_.erase(best);
        return block;
    }
    // Keeps a block given back; with two kept already, the smallest of the three goes.
    void Give(HugeBlock* block)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // The new block joins the list before the smallest is chosen, so it can be the one that
        // goes: with 4 and 6 MiB kept, a returned block of 2 MiB is unmapped at once.
        blocks_.push_back(block);
        if (blocks_.size() <= kKept)
            return;
        const auto smallest = std::min_element(blocks_.begin(), blocks_.end(),
                                               [](const HugeBlock* a, const HugeBlock* b) { return a->length < b->length; });
        // Unmapping comes before the erase, because the erase makes the iterator invalid. Unmap
        // also deletes the HugeBlock record, so the pointer must not stay in the list.
        Unmap(*smallest);
        blocks_.erase(smallest);
    }
    static void Unmap(HugeBlock* block)
    {
        ::munmap(block->start, block->length);
        delete block;
    }

private:
    static constexpr std::size_t kKept = 2;
    std::mutex lock_;
    std::vector<HugeBlock*> blocks_;
};

// Never destroyed: a picture may outlive the library's statics at the end of the process.
SpareHugeBlocks& SpareBlocks()
{
    // Only the pointer is static, so no destructor runs at exit. Its initialisation is thread-safe
    // by the language, which matters because the first use may come from any thread.
    static auto* spare = new SpareHugeBlocks;
    return *spare;
}

// Has the signature of a QImage cleanup function. Qt calls it when the last image sharing the
// pixels goes, so a copy of the picture held elsewhere keeps the block from being reused.
void ReleaseHugeBlock(void* info)
{
    SpareBlocks().Give(static_cast<HugeBlock*>(info));
}

// A new block of `length` bytes (a multiple of 2 MiB) on a 2 MiB boundary, or nullptr.
HugeBlock* MapHugeBlock(std::size_t length)
{
    constexpr std::size_t kHuge = std::size_t(2) << 20;
    // mmap promises only page alignment, so 2 MiB more than needed is mapped and the surplus cut
    // off at both ends. If 2 MiB are wanted and the mapping starts 1 MiB past a boundary, the
    // block begins 1 MiB in, and 1 MiB is unmapped before it and 1 MiB after it.
    void* raw = ::mmap(nullptr, length + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (first + kHuge - 1) & ~std::uintptr_t(kHuge - 1);
    if (start > first)
        ::munmap(raw, start - first);
    // If the mapping was aligned from the outset, the head is empty and the whole extra 2 MiB are
    // cut off here. The madvise that follows is a request: when it is refused, the block still
    // works with ordinary pages.
    if (const std::size_t tail = first + length + kHuge - (start + length))
        ::munmap(reinterpret_cast<void*>(start + length), tail);
    ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
    return new HugeBlock{reinterpret_cast<void*>(start), length};
}

// A picture of the given size, white or (blank) with its pixels not yet set. A large one lies in
// huge pages: its first filling then takes a few page faults instead of one per 4 KiB page (about
// 400 for a window of 630 × 650, each as dear as drawing a few thousand pixels). A block a former
// picture left is used again.
QImage NewPicture(int width, int height, bool white = true)
{
    constexpr std::size_t kHuge = std::size_t(2) << 20;
    const std::size_t bytesPerLine = std::size_t(width) * 4;
    const std::size_t bytes = bytesPerLine * std::size_t(height);
    QImage picture;
    // Pictures from 1 MiB up take the huge page path. 630 × 650 pixels need 1,638,000 bytes and
    // get one block of 2 MiB; 200 × 100 need 80,000 bytes and stay with Qt's own allocation.
    if (bytes >= kHuge / 2) {
        const std::size_t length = (bytes + kHuge - 1) & ~(kHuge - 1);
        HugeBlock* block = SpareBlocks().Take(length);
        if (!block)
            block = MapHugeBlock(length);
        if (block) {
            // From here the image owns the block and gives it back through ReleaseHugeBlock. The
            // line length is passed explicitly because the block knows nothing of the picture's
            // shape, and a reused block may be longer than this picture needs.
            picture = QImage(static_cast<uchar*>(block->start), width, height, qsizetype(bytesPerLine),
                             QImage::Format_RGB32, ReleaseHugeBlock, block);
            if (picture.isNull())  // refused sizes leave the memory to us
                ReleaseHugeBlock(block);
        }
    }
    // Small pictures, a failed mapping and a size refused above all end here, with memory that Qt
    // allocates itself.
    if (picture.isNull())
        picture = QImage(width, height, QImage::Format_RGB32);
    // Without this fill the pixels are undefined, and in a reused block they are those of a former
    // picture. A caller that passes false must set every pixel before the picture is shown or
    // read.
    if (white) picture.fill(Qt::white);
    return picture;
}

}  // namespace

CLumoraCtrl::CLumoraCtrl()
{
    // Balanced by UnlockModule in the destructor, so that the library counts as in use for as long
    // as the control exists. The defaults come before SyncFontObjects, the same order as in
    // InitNew and Load.
    lumora::LockModule();
    InitDefaults();
    SyncFontObjects();
}

CLumoraCtrl::~CLumoraCtrl()
{
    // The window may still exist if the host never called DestroyControlWindow. It is detached
    // before deletion as there, but no Destroy event is fired from the destructor.
    if (m_pWnd) {
        m_pWnd->Detach();
        delete m_pWnd.data();
    }
    m_Sinks.clear();
    // Release gives up only this control's reference, and a font object may live on with another
    // holder. Its notice is therefore cleared first, so that it does not call back into a
    // destroyed control.
    for (platform::FontObject* f : {m_pFontDrawObj, m_pFontObj}) {
        f->clearNotice();
        f->Release();
    }
    lumora::UnlockModule();
}

void CLumoraCtrl::InitDefaults()
{
    using platform::sysColor;
    m_sVersion = QString::fromLatin1(lumora::kVersion);
    // A resetting exchange assigns the default of each persisted property, so those defaults are
    // written down once, in DoPropExchange, and InitNew uses the same ones.
    platform::PropExchange px = platform::PropExchange::forReset();
    DoPropExchange(px);
    // Starting colours until the first drawing pass. RefreshColorTable then takes the entries from
    // the colour properties, except entry 2, which it leaves alone.
    m_ColorTable[0] = sysColor(platform::COLOR_WINDOW);
    m_ColorTable[1] = sysColor(platform::COLOR_WINDOWTEXT);
    m_ColorTable[2] = sysColor(platform::COLOR_WINDOWTEXT);
    m_ColorTable[3] = sysColor(platform::COLOR_WINDOWTEXT);
    m_ColorTable[4] = sysColor(platform::COLOR_SCROLLBAR);
    m_ColorTable[5] = sysColor(platform::COLOR_WINDOWTEXT);
    m_ColorTable[6] = sysColor(platform::COLOR_WINDOW);
    m_ColorTable[7] = sysColor(platform::COLOR_WINDOWTEXT);
    // Entry 4 is the width of the vertical ruler and entry 5 the height of the horizontal one.
    // Storing them one by one also derives the minimum size, which ends at 40 + 20 + 50 = 110 by
    // 20 + 20 + 50 = 90 and replaces the 20 by 20 set by the exchange above.
    const std::int16_t metrics[7] = {1, 1, 20, 20, 40, 20, 10};
    for (int i = 0; i < 7; ++i) StoreMetric(i, metrics[i]);
}

void CLumoraCtrl::StoreMetric(int index, std::int16_t value)
{
    // The index must lie within m_Metrics; it is not tested here. The minimum size is worked out
    // anew on each call, so metrics should be changed through this method and not by writing to
    // the array.
    m_Metrics[index] = value;
    m_MinWidth = m_Metrics[4] + m_Metrics[2] + 50;
    m_MinHeight = m_Metrics[5] + m_Metrics[3] + 50;
}

platform::ColorRef CLumoraCtrl::Color(OleColor c) const { return platform::translateColor(c); }

// ---- IUnknown ----

HRESULT CLumoraCtrl::QueryInterface(const platform::Guid& iid, void** out)
{
    // The casts matter: with several base classes, each interface has its own address inside the
    // object, and a plain this would not point to the right one.
    return platform::queryControlInterface(iid, lumora::DIID_DLumora, static_cast<platform::IDispatch*>(this),
                                           static_cast<platform::IEventSource*>(this),
                                           static_cast<platform::IPersistProps*>(this),
                                           static_cast<platform::IControlWindow*>(this), out);
}

std::uint32_t CLumoraCtrl::AddRef() { return ++m_nRefs; }

std::uint32_t CLumoraCtrl::Release()
{
    // The count is copied first because the object, and m_nRefs with it, is gone after the delete.
    // Nothing may touch a member after that line.
    const std::uint32_t n = --m_nRefs;
    if (n == 0) delete this;
    return n;
}

// ---- IDispatch: generated from the member table ----

HRESULT CLumoraCtrl::Invoke(platform::DispId id, platform::InvokeKind kind, const platform::Variant* argv,
                            int argc, platform::Variant* result)
{
    // No exception crosses the library boundary: it is shown and the call fails.
    try {
        // The conversion of arguments, the setters and the methods all run inside this try, so
        // members in the table can throw without a handler of their own.
        return InvokeMember(id, kind, argv, argc, result);
    } catch (...) {
        lumora::ReportException(std::current_exception(), static_cast<int>(id), static_cast<int>(kind), argc);
    }
    return platform::DISP_E_EXCEPTION;
}

HRESULT CLumoraCtrl::InvokeMember(platform::DispId id, platform::InvokeKind kind, const platform::Variant* argv,
                                  int argc, platform::Variant* result)
{
    // A null argument array is accepted as long as the count is zero, as for reading a property
    // without parameters.
    if (argc > 0 && !argv) return platform::E_POINTER;
    switch (id) {
// Each table row becomes one case that ties the id to Get and Set of that name. The setter lambda
// takes auto*, so its body is compiled only where invokeProperty uses it, which lets a property
// without a setter stand in the table.
#define LUMORA_INVOKE_PROPERTY(pid, name, type, flags)                                             \
    case pid:                                                                                      \
        return platform::invokeProperty<flags, type>(                                              \
            this, kind, argv, argc, result, [](CLumoraCtrl* c) { return c->Get##name(); },        \
            [](auto* c, type v) { c->Set##name(v); });
        // An id used twice in the property and method tables does not compile, because the switch
        // would have two equal case labels.
        LUMORA_PROPERTIES(LUMORA_INVOKE_PROPERTY)
#undef LUMORA_INVOKE_PROPERTY
#define LUMORA_INVOKE_METHOD(mid, name, ret, params, names)                                        \
    case mid:                                                                                      \
        static_assert(std::is_same_v<decltype(&CLumoraCtrl::name), ret(CLumoraCtrl::*) params>,    \
                      "member table and control differ: " #name);                                  \
        if (kind == platform::InvokeKind::PropertyPut) return platform::DISP_E_MEMBERNOTFOUND;     \
        return platform::invokeMember(this, &CLumoraCtrl::name, argv, argc, result);
        LUMORA_METHODS(LUMORA_INVOKE_METHOD)
#undef LUMORA_INVOKE_METHOD
    default:
        return platform::DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT CLumoraCtrl::GetIdOfName(const char* name, platform::DispId* id)
{
    // Built from the same two tables as the switch in InvokeMember, so a name found here leads to
    // an id that is handled there. A new member needs a table row and no change in this method.
    static const platform::DispName entries[] = {
#define LUMORA_NAME_P(pid, name, type, flags) {#name, pid},
#define LUMORA_NAME_M(mid, name, ret, params, names) {#name, mid},
        LUMORA_PROPERTIES(LUMORA_NAME_P) LUMORA_METHODS(LUMORA_NAME_M)
#undef LUMORA_NAME_P
#undef LUMORA_NAME_M
    };
    return platform::findDispId(entries, std::size(entries), name, id);
}

// ---- Events ----

HRESULT CLumoraCtrl::Advise(platform::IDispatch* sink, std::uint32_t* cookie) { return m_Sinks.advise(sink, cookie); }

HRESULT CLumoraCtrl::Unadvise(std::uint32_t cookie) { return m_Sinks.unadvise(cookie); }

void CLumoraCtrl::FireEvent(platform::DispId id, const platform::Variant* args, int count)
{
    // A handler that throws is reported; the drawing pass or command that fired goes on.
    m_Sinks.fire(static_cast<platform::IDispatch*>(this), id, args, count,
                 [](std::exception_ptr error, platform::DispId event, int argCount) {
                     lumora::ReportException(error, static_cast<int>(event), argCount, 0);
                 });
}

// ---- Persisted properties ----

void CLumoraCtrl::DoPropExchange(platform::PropExchange& px)
{
    using platform::OleColor;
    using platform::sysColor;
    // The same sequence serves for reset, load and save. Values carry no names, so their position
    // is what identifies them: inserting, removing or reordering a line changes the format and
    // makes existing streams read wrongly. The version is exchanged but not stored in the control.
    std::uint32_t version = 0x00010000;
    px.exULong(version, 0x00010000);
    // Framework stock state: extent, stock-property mask and the stock Font.
    px.exLong(m_nExtentX, kDefaultExtentX);
    px.exLong(m_nExtentY, kDefaultExtentY);
    std::uint32_t stockMask = 4;
    px.exULong(stockMask, 4);
    // Bit 4 stands for the stock Font. A mask of 4 is accepted and the font follows; a mask of 0
    // is accepted too, and m_fontStock is then left as it was; a mask of 5 has a further bit and
    // fails the load.
    if (px.isLoading() && (stockMask & ~4u) != 0) px.fail();  // stock properties we do not have
    if (stockMask & 4u) px.exFont(m_fontStock, DefaultFont(), true);
    px.exFont(m_fontDraw, DefaultFont(), false);
    // This value is overwritten by the second exchange of the same member below, so a reset ends
    // with the grid on. The slot must still be exchanged, or the values after it would shift.
    px.exBool(m_IsGridOn, false);
    px.exBool(m_HasHScrollBar, false);
    px.exBool(m_IsGridOn, true);  // exchanged twice: the second wins
    px.exBool(m_HasVScrollBar, false);
    px.exBool(m_HasHRuler, true);
    px.exBool(m_HasVRuler, true);
    px.exBool(m_IsDeformOn, false);
    px.exBool(m_IsSnapOn, false);
    px.exBool(m_IsYReversed, false);
    px.exBool(m_IsMouseBusy, false);
    px.exDouble(m_ZoomFactor, 2.0);
    // The rectangles are stored top, left, bottom, right, whereas CWorldRect takes left, top,
    // right, bottom. Load and SetupControl name the members one by one for that reason.
    px.exDouble(m_WViewTop, 0.0);
    px.exDouble(m_WViewLeft, 0.0);
    px.exDouble(m_WViewBottom, 100.0);
    px.exDouble(m_WViewRight, 200.0);
    px.exDouble(m_WLimitsTop, 0.0);
    px.exDouble(m_WLimitsLeft, 0.0);
    px.exDouble(m_WLimitsBottom, 100.0);
    px.exDouble(m_WLimitsRight, 200.0);
    px.exDouble(m_ScaleX, 1.0);
    px.exDouble(m_ScaleY, 1.0);
    px.exDouble(m_GridX, 1.0);
    px.exDouble(m_GridY, 1.0);
    px.exDouble(m_WMouseLocationX, 0.0);
    px.exDouble(m_WMouseLocationY, 0.0);
    px.exShort(m_CursorType, 0);
    px.exShort(m_ZoomStackDepth, 0);
    px.exLong(m_LineWidth, 1);
    px.exLong(m_LineStyle, 0);
    px.exLong(m_TextAlign, 0);
    px.exLong(m_FontDrawRotation, 0);
    px.exLong(m_MinWidth, 20);
    px.exLong(m_MinHeight, 20);
    px.exLong(m_SViewTop, 0);
    px.exLong(m_SViewLeft, 0);
    px.exLong(m_SViewBottom, 100);
    px.exLong(m_SViewRight, 100);
    px.exLong(m_SMouseLocationX, 0);
    px.exLong(m_SMouseLocationY, 0);
    // Colour defaults are the system colours current when the defaults are applied.
    px.exColor(m_ColorRulerBackground, OleColor{sysColor(platform::COLOR_SCROLLBAR)});
    px.exColor(m_ColorRulerForeground, OleColor{sysColor(platform::COLOR_WINDOWTEXT)});
    px.exColor(m_ColorCanvasBackground, OleColor{sysColor(platform::COLOR_WINDOW)});
    px.exColor(m_ColorCanvasForeground, OleColor{sysColor(platform::COLOR_WINDOWTEXT)});
    px.exColor(m_ColorGrid, OleColor{sysColor(platform::COLOR_WINDOWTEXT)});
    px.exColor(m_ColorCanvasBorder, OleColor{sysColor(platform::COLOR_WINDOWTEXT)});
    px.exText(m_HRulerUnit, QString());
    px.exText(m_VRulerUnit, QString());
}

HRESULT CLumoraCtrl::InitNew()
{
    // Returns the control to its defaults even if it was in use before. The canvas exists once a
    // window has been made; until then the members alone are enough, because CreateControlWindow
    // calls SetupControl itself.
    platform::PropExchange px = platform::PropExchange::forReset();
    DoPropExchange(px);
    SyncFontObjects();
    if (m_pCanvas) SetupControl();
    return platform::S_OK;
}

HRESULT CLumoraCtrl::Load(const std::uint8_t* data, std::uint32_t size)
{
    // What a setter of the dispatch interface refuses keeps its old value here too.
    const double oldGridX = m_GridX, oldGridY = m_GridY;
    const std::int32_t oldExtentX = m_nExtentX, oldExtentY = m_nExtentY;
    // Pointers to the members in the order of the CWorldRect constructor, so that one piece of
    // code can check and restore both rectangles. The old values have to be copied before the
    // stream is read, which overwrites the members.
    const std::array<double*, 4> view{&m_WViewLeft, &m_WViewTop, &m_WViewRight, &m_WViewBottom};
    const std::array<double*, 4> limits{&m_WLimitsLeft, &m_WLimitsTop, &m_WLimitsRight, &m_WLimitsBottom};
    auto values = [](const std::array<double*, 4>& r) { return std::array<double, 4>{*r[0], *r[1], *r[2], *r[3]}; };
    const std::array<double, 4> oldView = values(view), oldLimits = values(limits);
    const HRESULT r =
        platform::loadPropertyStream(data, size, [this](platform::PropExchange& px) { DoPropExchange(px); });
    if (r != platform::S_OK) return r;
    if (!IsValidGridStep(m_GridX)) m_GridX = oldGridX;
    if (!IsValidGridStep(m_GridY)) m_GridY = oldGridY;
    // Width and height are restored as a pair. A stream that gives 5292 by -1 changes neither, so
    // the control does not end up with one new and one old side.
    if (!IsUsableExtent(m_nExtentX) || !IsUsableExtent(m_nExtentY)) {
        m_nExtentX = oldExtentX;
        m_nExtentY = oldExtentY;
    }
    // View and limits are judged separately: an unusable view goes back to its four old values
    // while good limits from the same stream are kept. No single side of a rectangle is restored
    // alone.
    for (const auto& [rect, old] : {std::pair{view, oldView}, std::pair{limits, oldLimits}}) {
        const std::array<double, 4> v = values(rect);
        if (!CWorldRect(v[0], v[1], v[2], v[3]).IsUsable())
            for (int i = 0; i < 4; ++i) *rect[i] = old[i];
    }
    // Runs after the repairs, so the font objects and, if there is one, the canvas are set from
    // the values that were finally accepted.
    SyncFontObjects();
    if (m_pCanvas) SetupControl();
    return platform::S_OK;
}

HRESULT CLumoraCtrl::Save(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* size)
{
    const HRESULT r = platform::savePropertyStream([this](platform::PropExchange& px) { DoPropExchange(px); }, buffer,
                                                   capacity, size);
    // The control stays marked as modified unless the save succeeded, so a failed attempt does not
    // lose the need to save again.
    if (r == platform::S_OK) m_bModified = false;
    return r;
}

// ---- Window ----

HRESULT CLumoraCtrl::CreateControlWindow(QWidget* parent, QWidget** window)
{
    // A second call makes nothing and returns the window already there; its parent argument is
    // then ignored.
    if (!m_pWnd) {
        m_pWnd = new CLumoraWnd(this, parent);
        // HIMETRIC counts 2540 units to the inch. The default 5292 gives 5292 × 96 / 2540 =
        // 200.01, hence 200 pixels; an extent of 0 is raised to 1 by the resize below.
        const int w = static_cast<int>(std::lround(m_nExtentX * 96.0 / 2540.0));
        const int h = static_cast<int>(std::lround(m_nExtentY * 96.0 / 2540.0));
        m_pWnd->resize(std::max(w, 1), std::max(h, 1));
        const QSize c = m_pWnd->ClientSize();
        // The picture must exist before FireCreate, because GetWindowDC returns nullptr for a null
        // picture and a handler could not draw.
        m_imgScreen = NewPicture(std::max(c.width(), 1), std::max(c.height(), 1));
        SetupControl();
        FireCreate();
        // Comes after FireCreate, so the first layout, the scroll bars and the view properties
        // take in what the host set in its handler.
        WindowResized(c.width(), c.height());
    }
    if (window) *window = m_pWnd;
    return platform::S_OK;
}

HRESULT CLumoraCtrl::DestroyControlWindow()
{
    if (!m_pWnd) return platform::S_FALSE;
    // The event is fired while the window still exists. Canvas and rulers are kept when it goes,
    // so a later CreateControlWindow finds them and SetupControl adjusts them instead of making
    // new ones.
    FireDestroy();
    m_pWnd->Detach();
    delete m_pWnd.data();
    m_pWnd = nullptr;
    return platform::S_OK;
}

HRESULT CLumoraCtrl::SetUserMode(bool runMode)
{
    // OnDraw takes a different branch in each mode, so the retained picture no longer fits and has
    // to be drawn again.
    m_bUserMode = runMode;
    InvalidateWindow(true);
    return platform::S_OK;
}

void CLumoraCtrl::ResizePicture()
{
    // The picture takes the window's size when it is next drawn on: a layout resizes the window
    // several times before it is shown.
    m_bResizePending = true;
    m_bPictureStale = true;
}

void CLumoraCtrl::ApplyPendingResize()
{
    // The devices hold a pointer to m_imgScreen, so replacing it now would pull the surface away
    // under them. The request stays pending and is tried again by ReleaseWindowDC, GetWindowDC or
    // PaintWindow.
    if (!m_bResizePending || m_pWindowDC || m_pPaintDC) return;  // a device draws on the picture
    m_bResizePending = false;
    const QSize size = m_pWnd ? m_pWnd->ClientSize() : QSize();
    // A window that has no size, or is back at its old one, keeps the present picture. Growing
    // from 300 to 400 pixels and back before a paint therefore allocates nothing.
    if (size.width() <= 0 || size.height() <= 0 || size == m_imgScreen.size()) return;
    // Left blank: the paint pass that comes for it sets every pixel.
    m_imgScreen = NewPicture(size.width(), size.height(), false);
    m_bPictureBlank = true;
    m_bPictureStale = true;
}

void CLumoraCtrl::WhitenBlankPicture()
{
    // Settles what NewPicture left open when it was told not to fill. It is needed before the
    // picture is read or drawn on in part; a full paint pass makes it superfluous and clears the
    // flag itself.
    if (!m_bPictureBlank) return;
    m_bPictureBlank = false;
    m_imgScreen.fill(Qt::white);
}

const QImage& CLumoraCtrl::ScreenImage()
{
    // A caller outside must not see unset pixels. A pending resize is not applied here, so the
    // image can still have the former size.
    WhitenBlankPicture();
    return m_imgScreen;
}

void CLumoraCtrl::WindowResized(int width, int height)
{
    ResizePicture();
    // OnSize can show or hide a scroll bar, which changes the client size and leads back here.
    // Depths 0, 1 and 2 do a layout; a call nested deeper only marks the picture, which ends a bar
    // that would flip for ever.
    if (!m_pCanvas || m_nSizeDepth > 2) return;  // scroll bars coming and going settle here
    ++m_nSizeDepth;
    OnSize(width, height);
    --m_nSizeDepth;
}

void CLumoraCtrl::PaintWindow()
{
    // Cleared first, so that an InvalidateWindow during this pass can ask for another paint.
    m_bPaintAsked = false;
    ApplyPendingResize();
    // A picture that is not stale is still right and needs no pass. When a device or a drawing
    // bracket is active, the stale mark stays set, so the paint that follows it does the work.
    if (m_imgScreen.isNull() || !m_bPictureStale || m_pWindowDC || m_pDrawDC) return;
    m_bPictureStale = false;
    // The pass sets every pixel of the picture with solid fills: in design mode, and in run mode
    // when the window is shown (the ruler colour around the canvas, the canvas colour in it).
    if (m_bUserMode && !(m_pWnd && m_pWnd->isVisible() && m_brushRuler.style == platform::BS_SOLID))
        WhitenBlankPicture();
    platform::QPainterDrawDevice dc(&m_imgScreen, false, WindowLogPixelsX(), WindowLogPixelsY());
    // While this is set, GetWindowDC hands out the same device, so host code drawing from the
    // Paint event reaches the picture through one device and not two.
    m_pPaintDC = &dc;
    const DevRect all{0, 0, m_imgScreen.width(), m_imgScreen.height()};
    OnDraw(&dc, all, all);
    m_pPaintDC = nullptr;
    m_bPictureBlank = false;
    if (m_bResizePending && m_pWnd) m_pWnd->update();  // resized while drawing: once more
}

platform::DrawDevice* CLumoraCtrl::GetWindowDC()
{
    ApplyPendingResize();
    if (!m_pWnd || m_imgScreen.isNull()) return nullptr;
    // This device is not counted, since it belongs to PaintWindow; ReleaseWindowDC ignores it in
    // turn, so callers can pair the two calls without knowing which case they are in.
    if (m_pPaintDC) return m_pPaintDC;  // inside a paint pass on the picture
    WhitenBlankPicture();
    // One device is shared by nested callers and counted, and each call that returned it needs one
    // ReleaseWindowDC. The picture is whitened before, because such drawing usually covers only a
    // part of it.
    if (!m_pWindowDC)
        m_pWindowDC = std::make_unique<platform::QPainterDrawDevice>(&m_imgScreen, false, WindowLogPixelsX(),
                                                                     WindowLogPixelsY());
    ++m_nWindowDCRefs;
    return m_pWindowDC.get();
}

void CLumoraCtrl::ReleaseWindowDC(DrawDevice* dc)
{
    if (!dc || dc == m_pPaintDC || dc != m_pWindowDC.get()) return;
    // If RedrawHRuler draws while the host holds the device, the count goes 1, 2, 1 and the device
    // stays. The last release drops it, carries out a resize that had to wait and then asks for
    // the paint that shows the result.
    if (--m_nWindowDCRefs <= 0) {
        m_nWindowDCRefs = 0;
        m_pWindowDC.reset();
        ApplyPendingResize();
        if (m_pWnd) m_pWnd->update();
    }
}

void CLumoraCtrl::ScrollWindow(int, int, const DevRect&)
{
    // The picture is retained and redrawn whole: the shifted contents come from the next pass.
    InvalidateWindow(true);
}

void CLumoraCtrl::InvalidateWindow(bool)
{
    m_bPictureStale = true;
    // One paint asked for is enough until it comes: another request while the host paints the
    // parent (which paints this window next) would paint the window a second time.
    if (m_pWnd && !m_bPaintAsked) {
        m_bPaintAsked = true;
        m_pWnd->update();
    }
}

void CLumoraCtrl::RepaintNow()
{
    // Unlike InvalidateWindow, this uses QWidget::repaint, which paints before it returns instead
    // of waiting for the event loop.
    m_bPictureStale = true;
    if (m_pWnd) m_pWnd->repaint();
}

void CLumoraCtrl::ShowCursor(int cursor)
{
    if (!m_pWnd) return;
    // Three cases: the zoom cursor is a cross, the canvas cursor an arrow, and another value is
    // looked up through cursorShape, with the arrow again if it yields no shape.
    if (cursor == lumora::kCursorZoom) {
        m_pWnd->setCursor(Qt::CrossCursor);
        return;
    }
    // Any other handle is the host's: its resolver gives the shape.
    const std::optional<QCursor> shape = cursor == lumora::kCursorCanvas ? std::nullopt : platform::cursorShape(cursor);
    m_pWnd->setCursor(shape ? *shape : QCursor(Qt::ArrowCursor));
}

int CLumoraCtrl::WindowLogPixelsX() const
{
    // 96 is the fallback when there is no window or it reports no resolution. It matches the
    // resolution used to convert the extents.
    const int d = m_pWnd ? m_pWnd->logicalDpiX() : 0;
    return d > 0 ? d : 96;
}

int CLumoraCtrl::WindowLogPixelsY() const
{
    const int d = m_pWnd ? m_pWnd->logicalDpiY() : 0;
    return d > 0 ? d : 96;
}

// ---- Creation, layout, scroll bars ----

void CLumoraCtrl::SetupControl()
{
    // Brings canvas and rulers in line with the persisted members. It is called for a new window,
    // after InitNew and after Load, so it must work both when the objects are missing and when
    // they exist.
    m_pen = platform::Pen{platform::PS_SOLID, 1, m_ColorTable[3]};
    m_brushRuler = platform::Brush{platform::BS_SOLID, Color(m_ColorRulerBackground), 0};
    // Without a window a 200 × 100 area stands in. With ruler sizes 40 and 20, the horizontal
    // ruler gets 40, 0 to 200, 20, the vertical one 0, 20 to 40, 100, and the canvas 40, 20 to
    // 200, 100.
    const QSize size = m_pWnd ? m_pWnd->ClientSize() : QSize(200, 100);
    const DevRect R{0, 0, size.width(), size.height()};
    DevRect hr = R;
    hr.bottom = R.top + m_Metrics[5];
    hr.left += m_Metrics[4];
    DevRect vr = R;
    vr.right = R.left + m_Metrics[4];
    vr.top += m_Metrics[5];
    // The rectangles worked out above count only for newly made rulers; existing ones get theirs
    // from LayoutControl.
    if (!m_pHRuler) {
        m_pHRuler = std::make_unique<CRuler>(this, CRuler::Top, hr);
        m_pHRuler->m_bExponentNotation = true;
    }
    if (!m_pVRuler) {
        m_pVRuler = std::make_unique<CRuler>(this, CRuler::Left, vr);
        m_pVRuler->m_bExponentNotation = true;
    }
    m_bHRulerShown = m_HasHRuler;
    m_bVRulerShown = m_HasVRuler;
    SetVRulerUnitText(m_VRulerUnit);
    SetHRulerUnitText(m_HRulerUnit);
    DevRect K = R;
    if (m_bVRulerShown) K.left += m_Metrics[4];
    if (m_bHRulerShown) K.top += m_Metrics[5];
    const CWorldRect L(m_WLimitsLeft, m_WLimitsTop, m_WLimitsRight, m_WLimitsBottom);
    const CWorldRect V(m_WViewLeft, m_WViewTop, m_WViewRight, m_WViewBottom);
    const bool made = !m_pCanvas;
    if (made) m_pCanvas = std::make_unique<CGraphCanvas>(this, K, lumora::kCursorZoom, lumora::kCursorZoom);
    m_pCanvas->SetDeformOn(m_IsDeformOn);
    m_pCanvas->SetSnapOn(m_IsSnapOn);
    m_pCanvas->SetGridOn(m_IsGridOn);
    m_pVRuler->SetRulerReversed(m_IsYReversed);
    m_pCanvas->SetYReversed(m_IsYReversed);
    // When the canvas refuses a step, the property takes over the step the canvas still uses, so
    // that both agree.
    if (!m_pCanvas->SetGridX(m_GridX)) m_GridX = m_pCanvas->GetGridX();
    if (!m_pCanvas->SetGridY(m_GridY)) m_GridY = m_pCanvas->GetGridY();
    // A new canvas has its cross hair initialised; one that was kept goes through the normal
    // switch instead.
    if (made) m_pCanvas->InitCrossHair(m_CursorType == 1);
    else ApplyCursorType(m_CursorType);
    m_pCanvas->SetZoomFactor(m_ZoomFactor);
    for (CRuler* r : {m_pHRuler.get(), m_pVRuler.get()}) {
        r->SetRulerColorBackground(Color(m_ColorRulerBackground));
        r->SetRulerColorForeground(Color(m_ColorRulerForeground));
    }
    m_pCanvas->SetColorBackground(Color(m_ColorCanvasBackground));
    m_pCanvas->SetColorForeground(Color(m_ColorCanvasForeground));
    m_pCanvas->SetColorBorder(Color(m_ColorCanvasBorder));
    m_pCanvas->SetColorGrid(Color(m_ColorGrid));
    m_pCanvas->SetLimits(L);
    m_pCanvas->SetView(V);
    m_pCanvas->ChangeCursor(0, lumora::kCursorCanvas);
    m_pCanvas->ChangeCursor(2, lumora::kCursorZoom);
    m_pCanvas->ChangeCursor(1, lumora::kCursorZoom);
    // State 0 leaves the choice to UpdateScrollBars. A bar forced on or off before loses that
    // setting here.
    m_nHScrollState = m_nVScrollState = 0;
}

void CLumoraCtrl::LayoutControl(const DevRect& C)
{
    // The client rectangle is stored even without a canvas. For 300 × 200 with both rulers shown,
    // the canvas is 40, 20 to 300, 200, the horizontal ruler 40, 0 to 300, 20 and the vertical one
    // 0, 20 to 40, 200.
    m_rcClient = C;
    if (!m_pCanvas) return;
    DevRect K = C;
    if (m_bHRulerShown) K.top += m_Metrics[5];
    if (m_bVRulerShown) K.left += m_Metrics[4];
    m_pCanvas->SetCanvasRect(K);
    const int hl = C.left + (m_bVRulerShown ? m_Metrics[4] : 0);
    // Hidden rulers are placed too, but get no ranges. The ruler's length is the canvas width, so
    // the two stay aligned whether or not the other ruler takes up room.
    m_pHRuler->SetRulerRect({hl, C.top, hl + K.width(), C.top + m_Metrics[5]});
    const int vt = C.top + (m_bHRulerShown ? m_Metrics[5] : 0);
    m_pVRuler->SetRulerRect({C.left, vt, C.left + m_Metrics[4], vt + K.height()});
    const CWorldRect v = m_pCanvas->GetView(), l = m_pCanvas->GetLimits();
    if (m_bHRulerShown) {
        m_pHRuler->SetRange(v.x1, v.x2);
        m_pHRuler->SetTickRange(l.x1, l.x2);
    }
    if (m_bVRulerShown) {
        m_pVRuler->SetRange(v.y1, v.y2);
        m_pVRuler->SetTickRange(l.y1, l.y2);
    }
    // Kept last because it can change the client size and start a nested layout; nothing after it
    // in this method would overwrite the newer result.
    UpdateScrollBars();
}

void CLumoraCtrl::OnSize(int width, int height)
{
    LayoutControl({0, 0, width, height});
    // The screen rectangle is updated first, because UpdateViewProperties ends by firing
    // ViewChanged and a handler may read both sets. Both are read from the canvas, so a nested
    // layout is taken into account.
    UpdateScreenViewProperties();
    UpdateViewProperties();
}

void CLumoraCtrl::UpdateScrollBars()
{
    if (!m_pCanvas || !m_bAutoScrollBars) return;
    const CWorldRect v = m_pCanvas->GetView(), l = m_pCanvas->GetLimits();
    // State 1 forces the bar on and 2 forces it off. Otherwise it hides once the view exceeds 95
    // percent of the limits: with limits 200 wide, a view of 195 hides it and one of 150 shows it.
    // A NaN fails the comparison and shows the bar.
    auto decide = [](std::int16_t state, double viewExtent, double limitsExtent) {
        if (state == 1) return true;
        if (state == 2) return false;
        return !(viewExtent > 0.95 * limitsExtent);
    };
    const bool h = decide(m_nHScrollState, v.Width(), l.Width());
    ShowHScrollBar(h);
    // The range 0 to 999 gives 1000 positions, which UpdateViewProperties uses to place the thumb.
    if (h && m_pWnd) m_pWnd->HScrollBar()->setRange(0, 999);
    const bool vv = decide(m_nVScrollState, v.Height(), l.Height());
    ShowVScrollBar(vv);
    if (vv && m_pWnd) m_pWnd->VScrollBar()->setRange(0, 999);
}

void CLumoraCtrl::ShowHScrollBar(bool show)
{
    // Both the working flag and the persisted property are set even without a window, so that what
    // is saved agrees with the last decision.
    m_bHScrollShown = show;
    m_HasHScrollBar = show;
    if (m_pWnd) m_pWnd->SetScrollBarVisible(true, show);
}

void CLumoraCtrl::ShowVScrollBar(bool show)
{
    m_bVScrollShown = show;
    m_HasVScrollBar = show;
    if (m_pWnd) m_pWnd->SetScrollBarVisible(false, show);
}

void CLumoraCtrl::UpdateViewProperties()
{
    // Copies from the canvas to the properties, the opposite direction to ApplyView and
    // ApplyLimits. Then it places the thumbs and tells the host.
    if (!m_pCanvas) return;
    const CWorldRect v = m_pCanvas->GetView(), l = m_pCanvas->GetLimits();
    m_WViewTop = v.y1;
    m_WViewLeft = v.x1;
    m_WViewBottom = v.y2;
    m_WViewRight = v.x2;
    m_WLimitsTop = l.y1;
    m_WLimitsLeft = l.x1;
    m_WLimitsBottom = l.y2;
    m_WLimitsRight = l.x2;
    m_ScaleX = m_pCanvas->GetScaleX();
    m_ScaleY = m_pCanvas->GetScaleY();
    // Scroll position from the view's place in the limits (thumb at the ends near the edges).
    auto position = [](QScrollBar* bar, double fraction, bool centre) {
        const int lo = bar->minimum(), hi = bar->maximum();
        int pos = (hi - lo) / 2;
        // With a range of 0 to 999, a fraction of 0.5 gives 500. The clamp keeps the cast to int
        // within range for huge fractions, and one that is not finite leaves the thumb in the
        // middle.
        if (!centre && std::isfinite(fraction))
            pos = static_cast<int>(std::trunc(std::clamp(fraction * (hi - lo + 1), -1.0e9, 1.0e9)));
        // The margin is 5 percent, here 49 steps. A fraction of 0.98 gives about 980, and 980 + 49
        // passes 999, so the thumb goes to the end; 0.02 gives about 20 and goes to 0.
        const int m = static_cast<int>((hi - lo) * 0.05);
        if (pos + m > hi) pos = hi;
        if (pos - m < lo) pos = lo;
        // The signals are blocked so that placing the thumb is not taken for scrolling by the
        // user. The earlier blocking state is put back, not simply switched off.
        const bool blocked = bar->blockSignals(true);
        bar->setValue(pos);
        bar->blockSignals(blocked);
    };
    if (m_bHScrollShown && m_pWnd) {
        // The room left for moving the view. Zero means the view is as wide as the limits; that
        // avoids a division by zero and centres the thumb at 999 / 2 = 499.
        const double d = l.Width() - v.Width();
        position(m_pWnd->HScrollBar(), d != 0.0 ? (v.x1 - l.x1) / d : 0.0, d == 0.0);
    }
    if (m_bVScrollShown && m_pWnd) {
        const double d = l.Height() - v.Height();
        double f = d != 0.0 ? (v.y1 - l.y1) / d : 0.0;
        // With a reversed axis the thumb runs the other way: a view at the lower limit gives 0,
        // turned into 1, which puts the thumb at the maximum.
        if (d != 0.0 && m_pCanvas->GetYReversed()) f = 1.0 - f;
        position(m_pWnd->VScrollBar(), f, d == 0.0);
    }
    // Fired at the end, so a handler sees view, limits, scale and scroll positions that belong
    // together.
    FireViewChanged();
}

void CLumoraCtrl::UpdateScreenViewProperties()
{
    if (!m_pCanvas) return;
    const DevRect r = m_pCanvas->GetCanvasRect();
    m_SViewTop = r.top;
    m_SViewLeft = r.left;
    m_SViewBottom = r.bottom;
    m_SViewRight = r.right;
}

bool CLumoraCtrl::RulerWaitsForPaint()
{
    // A picture that is drawn anew at the next paint gets its rulers there.
    if (!m_bPictureStale || m_pPaintDC || !m_pWnd) return false;
    m_pWnd->update();
    return true;
}

void CLumoraCtrl::RedrawHRuler()
{
    if (!m_bHRulerShown || !m_pHRuler || !m_pCanvas) return;
    const CWorldRect v = m_pCanvas->GetView(), l = m_pCanvas->GetLimits();
    // The ranges are set before the wait test, because the paint that does the drawing later
    // relies on them.
    m_pHRuler->SetRange(v.x1, v.x2);
    m_pHRuler->SetTickRange(l.x1, l.x2);
    if (RulerWaitsForPaint()) {
        m_ptMouse = m_pCanvas->GetCrossHairPos();  // where the paint puts the marker
        return;
    }
    DrawDevice* dc = GetWindowDC();
    if (!dc) return;
    m_pHRuler->DrawRuler(dc);
    // The position is remembered in m_ptMouse as the place where the marker now stands. Ruler
    // before marker: the other way round, the ruler would cover it.
    m_ptMouse = m_pCanvas->GetCrossHairPos();
    m_pHRuler->DrawMarker(dc, m_ptMouse);
    ReleaseWindowDC(dc);
}

void CLumoraCtrl::RedrawVRuler()
{
    if (!m_bVRulerShown || !m_pVRuler || !m_pCanvas) return;
    const CWorldRect v = m_pCanvas->GetView(), l = m_pCanvas->GetLimits();
    // The counterpart of RedrawHRuler, with the y sides of view and limits. Here too the device
    // must be released on the path that obtained it, or a pending resize would never be applied.
    m_pVRuler->SetRange(v.y1, v.y2);
    m_pVRuler->SetTickRange(l.y1, l.y2);
    if (RulerWaitsForPaint()) {
        m_ptMouse = m_pCanvas->GetCrossHairPos();  // where the paint puts the marker
        return;
    }
    DrawDevice* dc = GetWindowDC();
    if (!dc) return;
    m_pVRuler->DrawRuler(dc);
    m_ptMouse = m_pCanvas->GetCrossHairPos();
    m_pVRuler->DrawMarker(dc, m_ptMouse);
    ReleaseWindowDC(dc);
}

void CLumoraCtrl::ApplyView()
{
    if (!m_pCanvas) return;
    // Pushes the view properties to the canvas. The rulers are redrawn from the canvas afterwards,
    // so they show the view it actually holds.
    m_pCanvas->SetView(CWorldRect(m_WViewLeft, m_WViewTop, m_WViewRight, m_WViewBottom));
    RedrawHRuler();
    RedrawVRuler();
    UpdateScrollBars();
}

void CLumoraCtrl::ApplyLimits()
{
    if (!m_pCanvas) return;
    // Like ApplyView, but for the limits, which change the rulers' tick range and the share of the
    // limits that the view covers, and so possibly the scroll bars.
    m_pCanvas->SetLimits(CWorldRect(m_WLimitsLeft, m_WLimitsTop, m_WLimitsRight, m_WLimitsBottom));
    RedrawHRuler();
    RedrawVRuler();
    UpdateScrollBars();
}

void CLumoraCtrl::SetHRulerUnitText(const QString& text)
{
    // Before the rulers exist the text is dropped here; SetupControl sets the stored unit once it
    // has made them.
    if (m_pHRuler) m_pHRuler->SetUnit(text);
}

void CLumoraCtrl::SetVRulerUnitText(const QString& text)
{
    if (m_pVRuler) m_pVRuler->SetUnit(text);
}

void CLumoraCtrl::ApplyCursorType(std::int16_t type)
{
    // Type 1 turns the cross hair on; any other value turns it off.
    if (m_pCanvas) m_pCanvas->SetCrossHair(type == 1);
}

void CLumoraCtrl::RefreshColorTable()
{
    // Called at the start of a pass, so colours taken from the table stay the same through it,
    // even if the host changes a colour property in its Paint handler.
    m_ColorTable[0] = m_ColorTable[6] = Color(m_ColorCanvasBackground);
    m_ColorTable[1] = Color(m_ColorGrid);
    m_ColorTable[3] = Color(m_ColorCanvasBorder);
    m_ColorTable[4] = Color(m_ColorRulerBackground);
    m_ColorTable[5] = Color(m_ColorRulerForeground);
    m_ColorTable[7] = Color(m_ColorCanvasForeground);
}

// ---- Drawing cycle ----

void CLumoraCtrl::FillAround(DrawDevice* dc, const DevRect& outer, const DevRect& hole, const platform::Brush& brush)
{
    // The hole is first clipped to the outer rectangle, and one that lies outside or is empty
    // leads to a plain fill. For 0, 0 to 300, 200 with a hole from 40, 20 to 300, 200, the top
    // strip is 20 high, the left one 40 wide, and the other two are empty.
    const DevRect h{std::max(hole.left, outer.left), std::max(hole.top, outer.top), std::min(hole.right, outer.right),
                    std::min(hole.bottom, outer.bottom)};
    if (h.isEmpty()) {
        dc->fillRect(outer, brush);
        return;
    }
    dc->fillRect({outer.left, outer.top, outer.right, h.top}, brush);
    dc->fillRect({outer.left, h.bottom, outer.right, outer.bottom}, brush);
    dc->fillRect({outer.left, h.top, h.left, h.bottom}, brush);
    dc->fillRect({h.right, h.top, outer.right, h.bottom}, brush);
}

void CLumoraCtrl::OnDraw(DrawDevice* dc, const DevRect& bounds, const DevRect& invalid)
{
    (void)invalid;
    if (!dc || m_pDrawDC) return;  // a pass, a BeginDraw bracket or an export is running
    RefreshColorTable();
    if (m_pCanvas) {
        // Handed over at each pass, so a change of the line properties takes effect without a call
        // to the canvas at that moment.
        m_pCanvas->SetLineStyle(m_LineStyle);
        m_pCanvas->SetLineWidth(m_LineWidth);
    }
    // The device belongs to the caller, so its mode, brush, pen and font are noted here and put
    // back at the end.
    const int oldBk = dc->setBkMode(platform::TRANSPARENT);
    const platform::Brush oldBrush = dc->brush();
    const platform::Pen oldPen = dc->pen();
    const platform::LogFont oldFont = dc->font();
    // Set for the whole pass: it stops a nested OnDraw and a nested PaintWindow. The scroll bar
    // update after it can resize the window; the resize then waits, and PaintWindow asks for one
    // more paint.
    m_pDrawDC = dc;
    UpdateScrollBars();
    const platform::Brush black{platform::BS_SOLID, platform::rgb(0, 0, 0), 0};

    if (!m_bUserMode) {
        // Design mode: a white box with the rulers and an empty canvas; no Paint.
        dc->fillRect(bounds, platform::Brush{platform::BS_SOLID, platform::rgb(255, 255, 255), 0});
        dc->frameRect(bounds, black);
        if (m_pCanvas) {
            if (m_bHRulerShown) m_pHRuler->DrawRuler(dc);
            if (m_bVRulerShown) m_pVRuler->DrawRuler(dc);
            const DevRect k = m_pCanvas->GetCanvasRect();
            dc->fillRect(k, platform::Brush{platform::BS_SOLID, Color(m_ColorCanvasBackground), 0});
            dc->frameRect(k, platform::Brush{platform::BS_SOLID, Color(m_ColorCanvasBorder), 0});
            // The canvas draws its background between BeginOutput and EndOutput, as the run mode
            // does around the Paint event, but no host code runs here.
            m_pCanvas->BeginOutput(dc, &bounds);
            m_pCanvas->SetColorBackground(Color(m_ColorCanvasBackground));
            m_pCanvas->SetColorForeground(Color(m_ColorCanvasForeground));
            m_pCanvas->PaintBackground(dc);
            m_pCanvas->EndOutput();
        }
        dc->selectFont(m_pCanvas ? m_pCanvas->GetDrawFont() : platform::LogFont{});
        dc->setTextColor(Color(m_ColorCanvasForeground));
        dc->setTextAlign(platform::TA_LEFT | platform::TA_TOP);
        // With the starting metrics the label stands at 42, 22, two pixels inside the canvas when
        // both rulers are shown.
        dc->textOut(m_Metrics[4] + 2, m_Metrics[5] + 2, QStringLiteral("Canvas"));
    } else {
        // Empty or reversed limits give no usable scale. Such a pass draws the ruler colour and
        // the frame but no canvas, and fires no Paint.
        const bool limitsValid = m_WLimitsRight > m_WLimitsLeft && m_WLimitsBottom > m_WLimitsTop;
        const bool visible = m_pWnd && m_pWnd->isVisible();
        bool draw = visible;
        if (dc->isPrinting()) {
            // When printing, behaviour 1 draws nothing, 2 draws only if the window is visible, and
            // other values draw regardless of the window.
            draw = m_nPrintBehaviour == 1 ? false : m_nPrintBehaviour == 2 ? visible : true;
        }
        if (draw && dc->isPrinting() && limitsValid && m_pCanvas) {
            DrawPrinterOutput(dc);
        } else if (draw) {
            dc->selectPen(m_pen);
            dc->selectBrush(m_brushRuler);
            // On a picture, the canvas that PaintBackground fills at once (solid, copied) is left out.
            const DevRect canvas = limitsValid && m_pCanvas ? m_pCanvas->GetCanvasRectStored() : DevRect{};
            // Leaving out the canvas saves filling its pixels twice. That works only for copying:
            // another raster operation would combine with what lies underneath. A canvas under 5
            // pixels in either direction gets the plain fill.
            if (dc->targetImage() && dc->rop2() == platform::R2_COPYPEN && canvas.width() >= 5 && canvas.height() >= 5)
                FillAround(dc, bounds.normalized(), canvas, m_brushRuler);
            else
                dc->fillRect(bounds, m_brushRuler);
            // On a picture, a ruler band inside the bounds and apart from the canvas keeps that fill
            // up to its drawing (the frame drawn next touches it only on the band's own frame): the
            // ruler need not fill it again.
            const bool copied = dc->targetImage() && dc->rop2() == platform::R2_COPYPEN &&
                                m_brushRuler.style == platform::BS_SOLID;
            const DevRect all = bounds.normalized();
            auto bandFill = [&](const CRuler& r) -> const platform::Brush* {
                const DevRect b = r.GetRulerRect();
                const bool inside = b.left >= all.left && b.top >= all.top && b.right <= all.right && b.bottom <= all.bottom;
                // Touching edges count as apart, since right and bottom lie outside a rectangle: a
                // band ending at 20 does not overlap a canvas that begins at 20. A null result
                // tells the ruler to fill its own band.
                const bool apart = canvas.isEmpty() || b.right <= canvas.left || canvas.right <= b.left ||
                                   b.bottom <= canvas.top || canvas.bottom <= b.top;
                return copied && inside && apart ? &m_brushRuler : nullptr;
            };
            dc->frameRect(bounds, black);
            dc->setBkColor(m_ColorTable[0]);
            dc->setTextColor(m_ColorTable[7]);
            // Given values here so that the restoring calls below change nothing when the canvas
            // part is skipped.
            OleColor savedBack = m_ColorCanvasBackground, savedFore = m_ColorCanvasForeground;
            if (limitsValid && m_pCanvas) {
                m_pCanvas->SetColorBackground(m_ColorTable[6]);
                m_pCanvas->SetColorForeground(m_ColorTable[7]);
                m_pCanvas->PaintBackground(dc);
                // Read once, so both rulers mark the same position.
                const QPoint ch = m_pCanvas->GetCrossHairPos();
                dc->setBkColor(m_ColorTable[4]);
                dc->setTextColor(m_ColorTable[5]);
                if (m_bHRulerShown) {
                    m_pHRuler->DrawRuler(dc, bandFill(*m_pHRuler));
                    m_pHRuler->DrawMarker(dc, ch);
                }
                if (m_bVRulerShown) {
                    m_pVRuler->DrawRuler(dc, bandFill(*m_pVRuler));
                    m_pVRuler->DrawMarker(dc, ch);
                }
                dc->setBkColor(m_ColorTable[0]);
                dc->setTextColor(m_ColorTable[7]);
                // Taken again just before the event, so that exactly the changes made by the Paint
                // handler are undone afterwards.
                savedBack = m_ColorCanvasBackground;
                savedFore = m_ColorCanvasForeground;
                const bool wasPrinting = m_pCanvas->IsPrinting();
                m_pCanvas->SetPrinting(false);
                m_pCanvas->BeginOutput(dc, nullptr);
                // The scale is read after BeginOutput and before the event, so a handler asking
                // for ScaleX or ScaleY gets the values of the output it draws on.
                m_ScaleX = m_pCanvas->GetScaleX();
                m_ScaleY = m_pCanvas->GetScaleY();
                FirePaint();
                m_pCanvas->EndOutput();
                m_pCanvas->SetPrinting(wasPrinting);
            }
            // The handler may have left another pen or brush selected, so the control's own are
            // selected again.
            dc->selectPen(m_pen);
            dc->selectBrush(m_brushRuler);
            // Colour changes made by the host inside Paint do not outlive the pass.
            SetColorCanvasBackground(savedBack);
            SetColorCanvasForeground(savedFore);
        }
    }
    // Reached even if a Paint handler throws, because FireEvent reports the error and returns.
    // Otherwise the mark would stay set and block later passes.
    m_pDrawDC = nullptr;
    dc->setBkMode(oldBk);
    dc->selectFont(oldFont);
    dc->selectPen(oldPen);
    dc->selectBrush(oldBrush);
}
