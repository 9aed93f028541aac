// The program's library opening: a damaged library file counts as missing.
#include "ShellFixture.h"

#include "tables/libraries/TMaterialDataModule.h"
#include "tables/libraries/TProfileDataModule.h"

#include <fstream>

TEST_F(ShellTest, DamagedProfileLibraryCountsAsMissing)
{
    // The base folder is a global that outlives this test, so it is put back at the end.
    const std::string saved = gsBasisDirectory;
    gsBasisDirectory = folder;
    const std::filesystem::path resources = std::filesystem::path(OSTRA_SOURCE_DIR) / "resources" / "library";
    // An intact material library beside the damaged one shows that the two are judged separately.
    std::filesystem::copy_file(resources / "OswMtNL.xml", std::filesystem::path(folder) / "OswMtNL.xml");
    // The XML breaks off with its elements still open. The temporary stream closes at the end of
    // the statement, so the text is on disk before the reader starts.
    std::ofstream(std::filesystem::path(folder) / "OswPrNL.xml") << "<?xml version=\"1.0\"?><DATAPACKET><METADATA>";

    OswConnectProgramParts();
    // Both flags start opposite to the expected result, so OpenLibraries must set each of them.
    bool profiles = true;
    bool materials = false;
    TfrmOswMain::OpenLibraries(profiles, materials);
    EXPECT_FALSE(profiles);
    EXPECT_TRUE(materials);
    EXPECT_FALSE(boxes->Shown().empty());  // the reader's error was shown

    MaterialDataModule->LibClose();
    OswReleaseProgramParts();
    gsBasisDirectory = saved;
}
