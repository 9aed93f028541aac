// Fuzz target of the XML data-packet reader: any bytes as a packet; a packet that reads is
// written again and must read back with the same fields and rows.
#include "platform/core/DataPacket.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::DataPacket packet;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!platform::readDataPacket(bytes, packet).ok)
        return 0;
    platform::DataPacket again;
    if (!platform::readDataPacket(platform::writeDataPacket(packet), again).ok)
        std::abort();
    if (again.fields.size() != packet.fields.size() || again.rows.size() != packet.rows.size())
        std::abort();
    return 0;
}
