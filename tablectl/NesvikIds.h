// Fixed identifiers, names and version of the table control's component.
#pragma once

#include "platform/core/Component.h"

namespace nesvik {

// Defines the compile-time identities under which the table control, its interfaces, type library
// and property page are known to COM. The control's own ids differ only in the last digit of the
// first group, 0 to 4.
inline constexpr platform::Guid LIBID_NESVIKLib = platform::makeGuid("{60502DE0-CDBD-4C9D-A1C0-2EA3AF7134B9}");
inline constexpr platform::Guid DIID_DNesvik = platform::makeGuid("{60502DE1-CDBD-4C9D-A1C0-2EA3AF7134B9}");
inline constexpr platform::Guid DIID_DNesvikEvents = platform::makeGuid("{60502DE2-CDBD-4C9D-A1C0-2EA3AF7134B9}");
inline constexpr platform::Guid CLSID_Nesvik = platform::makeGuid("{60502DE3-CDBD-4C9D-A1C0-2EA3AF7134B9}");
inline constexpr platform::Guid CLSID_NesvikPropPage = platform::makeGuid("{60502DE4-CDBD-4C9D-A1C0-2EA3AF7134B9}");
// The system's standard font and colour pages, listed beside the control's own page.
inline constexpr platform::Guid CLSID_StockFontPage = platform::makeGuid("{0BE35200-8F91-11CE-9DE3-00AA004BB851}");
inline constexpr platform::Guid CLSID_StockColorPage = platform::makeGuid("{0BE35201-8F91-11CE-9DE3-00AA004BB851}");

// Clients can look a class up by this text instead of its id, so it has to stay as stable as the
// ids above.
inline constexpr const char* kProgIdCtrl = "NESVIK.NesvikCtrl.1";
inline constexpr const char* kProgIdPropPage = "NESVIK.NesvikPropPage.1";
inline constexpr const char* kTypeLibVersion = "1.0";
inline constexpr const char* kTypeLibHelp = "Nesvik OLE Control module";
inline constexpr const char* kCtrlTypeName = "Nesvik Control";            // string 1
inline constexpr const char* kPropPageTypeName = "Nesvik Property Page";  // string 2
inline constexpr const char* kPropPageCaption = "General";                // string 100
inline constexpr std::uint32_t kMiscStatus = 0x20191;
// Kept apart from kTypeLibVersion: changing one string does not change the other.
inline constexpr const char* kVersion = "1.3.3.1";

}  // namespace nesvik
