// The library's printer fall-back: the program's current printer through the printers
// stand-in, never the system's default.
#include "library/gui/KvWinUtils.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"

#include <QPrinterInfo>

#include <gtest/gtest.h>

TEST(KvWinUtilsPrinter, WithoutPrinterNothingIsChosen)
{
    platform::TScriptedMessageBoxes boxes;
    platform::setNoPrinterForTests(true);
    EXPECT_FALSE(TryToSetDefaultPrinter());
    EXPECT_FALSE(IsPrinterAvailable());
    platform::setNoPrinterForTests(false);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(KvWinUtilsPrinter, TheFirstPrinterBecomesTheProgramsPrinter)
{
    const QString systemDefault = QPrinterInfo::defaultPrinterName();
    const QStringList names = platform::printerNames();
    ASSERT_FALSE(names.isEmpty());
    platform::TScriptedMessageBoxes boxes;
    EXPECT_TRUE(TryToSetDefaultPrinter());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Selecting default printer");
    EXPECT_EQ(platform::defaultPrinterName(), names.front());
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), systemDefault);
    // A valid current printer is available without asking anything.
    boxes.Clear();
    EXPECT_TRUE(IsPrinterAvailable());
    EXPECT_TRUE(boxes.Shown().empty());
}
