/*
 * Seals secrets into handles and opens them again, with the files kept in a folder of the test's
 * data. Every store() call builds a new KeyStore on that folder, so a handle has to outlive the
 * object that made it.
 */
#include "device/KeyStore.h"

#include "engine/Files.h"
#include "support/EngineTest.h"

#include <filesystem>

namespace fs = std::filesystem;
using Status = device::KeyStore::Status;

namespace {

class KeyStoreTest : public EngineTest {
protected:
    std::string folder() const { return dataFolder() + "keys"; }
    device::KeyStore store() const { return device::KeyStore(folder()); }
};

TEST_F(KeyStoreTest, TheLongestPasswordGetsAHandleThatFitsItsField)
{
    // 62 letters and a semicolon make 63 characters, as many as the handle may have. The semicolon
    // must not turn up in the handle.
    const std::string secret = std::string(62, 's') + ';';
    const std::string handle = store().seal(secret).value();

    EXPECT_LE(handle.size(), 63u);
    EXPECT_EQ(handle.find(';'), handle.npos);
    EXPECT_EQ(store().open(handle).secret, secret);
    EXPECT_EQ(store().seal(secret), handle);

    EXPECT_EQ(fs::status(folder()).permissions(), fs::perms::owner_all);
    for (const auto& file : fs::directory_iterator(folder()))
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(KeyStoreTest, TellsAPlainTextFromAHandleWhoseKeyIsGone)
{
    const std::string handle = store().seal("secret").value();
    EXPECT_EQ(store().open("secret").status, Status::NotSealed);
    // The handle's prefix followed by a path that climbs out of the folder must count as plain
    // text.
    EXPECT_EQ(store().open("$sealed$../../../../../../../../../../ab").status, Status::NotSealed);

    fs::remove(folder() + "/key");
    EXPECT_EQ(store().open(handle).status, Status::KeyGone);
    // Sealing works again after the loss, yet the old handle must still report its key as gone.
    ASSERT_TRUE(store().seal("another"));
    EXPECT_EQ(store().open(handle).status, Status::KeyGone);
}

TEST_F(KeyStoreTest, SealsNothingWhenItCannotWrite)
{
    engine::files::writePath(folder(), "a file in the folder's place");
    EXPECT_EQ(store().seal("secret"), std::nullopt);
}

} // namespace
