// Fuzz target of the base library's readers of outside text: numbers, file headings,
// base64 + zlib blocks and UTF-8 to Windows-1252.
#include "library/base/KvErrors.h"
#include "library/base/KvFileUtils.h"
#include "library/base/KvNumFormat.h"
#include "library/base/KvUtils.h"
#include "library/base/KvWin1252.h"
#include "library/base/VekLib.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// Gives one input, as a string that may hold zero bytes, to each reader in turn. The results are
// dropped, so what stops a run is a crash or an exception that escapes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    double d = 0;
    if (TextToFloat(text, d, '.'))
        (void)FloatToStrF(d, TFloatFormat::General, 15, 0, '.');
    std::int32_t i = 0;
    (void)TextToInt(text, i);
    (void)VekStrToFloat(text, -1e300, 1e300);

    std::istringstream in(text);
    std::string program;
    int version = 0;
    (void)ReadHeading(in, program, version);

    // A block that cannot be decoded may be refused with EConvertError; another kind of exception
    // is not caught here and ends the run.
    try {
        (void)DecodeAndUnCompress(text);
    } catch (const EConvertError&) {
    }
    if (!text.empty())
        (void)CryptString(text);
    (void)Win1252ToUtf8(Utf8ToWin1252(text));
    (void)FileNameShorten(text, 20);
    return 0;
}
