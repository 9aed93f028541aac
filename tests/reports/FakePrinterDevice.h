// A printer device with chosen capabilities, put in place of the current printer for a test.
#pragma once

#include "reports/printing/OswPrinters.h"

#include <map>

struct FakePrinterDevice : IOswPrinterDevice {
    bool available = true;
    bool duplex = false;
    int duplexMode = 0;
    int orientation = 0;
    std::map<int, int> caps;

    // A4 at 254 pixels per inch (a pixel is 0.1 mm) with the given unprintable offsets in pixels.
    static FakePrinterDevice* A4(int offsetX = 45, int offsetY = 45, int pageWidth = 2015, int pageHeight = 2885)
    {
        auto* d = new FakePrinterDevice;
        d->caps = {{LOGPIXELSX, 254},      {LOGPIXELSY, 254},      {PHYSICALWIDTH, 2100},
                   {PHYSICALHEIGHT, 2970}, {PHYSICALOFFSETX, offsetX}, {PHYSICALOFFSETY, offsetY},
                   {HORZRES, pageWidth},   {VERTRES, pageHeight}};
        return d;
    }

    bool IsAvailable() const override { return available; }
    bool SupportsDuplex() const override { return duplex; }
    int DuplexMode() const override { return duplexMode; }
    int GetDeviceCaps(int index) const override
    {
        auto it = caps.find(index);
        return it == caps.end() ? 0 : it->second;
    }
    int Orientation() const override { return orientation; }
    void SetOrientation(int o) override { orientation = o; }
};

// Installs a device for a test's life and restores the page setups afterwards.
struct FakePrinterScope {
    FakePrinterDevice* device;
    explicit FakePrinterScope(FakePrinterDevice* d) : device(d)
    {
        OswPrinterStoreValues();
        OswPrinterSetDevice(std::unique_ptr<IOswPrinterDevice>(d));
    }
    ~FakePrinterScope()
    {
        OswPrinterSetDevice(nullptr);
        OswPrinterReStoreValues();
        OswPrinterSetMarginsDialogRunner(nullptr);
    }
};
