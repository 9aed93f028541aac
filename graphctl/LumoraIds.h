// Fixed identifiers, names and version of the graph control's component.
#pragma once

#include "platform/core/Component.h"

namespace lumora {

// The five identifiers share every digit except the last one of the first group, which runs from 0
// to 4. Registered components and their hosts find each other by these values, so an existing one
// must stay as it is.
inline constexpr platform::Guid LIBID_LumoraLib = platform::makeGuid("{86D6FC10-66BE-484D-8940-F5F8A39F78EB}");
inline constexpr platform::Guid DIID_DLumora = platform::makeGuid("{86D6FC11-66BE-484D-8940-F5F8A39F78EB}");
inline constexpr platform::Guid DIID_DLumoraEvents = platform::makeGuid("{86D6FC12-66BE-484D-8940-F5F8A39F78EB}");
inline constexpr platform::Guid CLSID_Lumora = platform::makeGuid("{86D6FC13-66BE-484D-8940-F5F8A39F78EB}");
inline constexpr platform::Guid CLSID_LumoraPropPage = platform::makeGuid("{86D6FC14-66BE-484D-8940-F5F8A39F78EB}");

inline constexpr const char* kProgIdCtrl = "LUMORA.LumoraCtrl.1";
inline constexpr const char* kProgIdPropPage = "LUMORA.LumoraPropPage.1";
inline constexpr const char* kTypeLibVersion = "1.0";
inline constexpr const char* kTypeLibHelp = "Lumora OLE Control module";
inline constexpr const char* kCtrlTypeName = "Lumora Control";            // string 1
inline constexpr const char* kPropPageTypeName = "Lumora Property Page";  // string 2 (1033)
inline constexpr std::uint32_t kMiscStatus = 0x20111;
inline constexpr const char* kVersion = "1.3.4.1";

// Cursor ids of the control's resources.
inline constexpr int kCursorZoom = 201;
// ICanvasOwner::ShowCursor takes a cursor id and reserves 0 for the arrow, so an id added here
// must be non-zero and differ from the others.
inline constexpr int kCursorCanvas = 202;

}  // namespace lumora
