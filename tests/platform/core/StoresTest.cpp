/*
 * Checks the stores kept in files (user defaults, keychain, bundle info) and the notification
 * center. Tests change a store through its methods or replace the file behind it, which tells a
 * value held for the session from one read from disk. The stores and the center are shared objects
 * and their paths come from AppHome, so a test that moves a root or adds observers undoes that
 * before it ends. Damaged and overlong files must read as missing values.
 */
#include "platform/core/AppHome.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/Files.h"
#include "platform/core/Keychain.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/TestFiles.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

class StoresTest : public testsupport::AppTest {};

TEST_F(StoresTest, UserDefaultsSetReadAndRemoveGoThroughTheFile) {
    auto& defaults = UserDefaults::standard();
    EXPECT_FALSE(defaults.stringForKey("totaldeviceid").has_value());

    ASSERT_TRUE(defaults.setString("totaldeviceid", "D-1001"));
    EXPECT_EQ(defaults.stringForKey("totaldeviceid"), "D-1001");
    ASSERT_TRUE(defaults.setObject("count", Json(3)));
    EXPECT_EQ(defaults.objectForKey("count"), Json(3));
    EXPECT_FALSE(defaults.stringForKey("count").has_value());  // not a text

    // Removing one key must leave the others: the count set above is still there afterwards.
    ASSERT_TRUE(defaults.removeObject("totaldeviceid"));
    EXPECT_TRUE(defaults.objectForKey("totaldeviceid").isAbsent());
    EXPECT_EQ(defaults.objectForKey("count"), Json(3));
}

// What the session set stands whatever becomes of the file; a key it did not set is read anew each time.
TEST_F(StoresTest, UserDefaultsKeepWhatTheSessionSetAndReadTheRestFreshFromTheFile) {
    auto& defaults = UserDefaults::standard();
    ASSERT_TRUE(defaults.setString("totaldeviceid", "A"));
    // Another writer replaced the file.
    ASSERT_TRUE(
        writeFileAtomically(UserDefaults::filePath(), bytesOf(R"({"totaldeviceid":"B","note":"C"})")));
    EXPECT_EQ(defaults.stringForKey("totaldeviceid"), "A");
    EXPECT_EQ(defaults.stringForKey("note"), "C");

    // "note" was read as "C" a moment ago. That it is now missing shows that a value read from the
    // file is not remembered, while the session's "A" does not depend on the file parsing at all.
    ASSERT_TRUE(writeFileAtomically(UserDefaults::filePath(), bytesOf("{broken")));
    EXPECT_EQ(defaults.stringForKey("totaldeviceid"), "A");
    EXPECT_FALSE(defaults.stringForKey("note").has_value());
}

// A store that cannot be written keeps the session's values, so the device's server id is not lost with
// the file; a folder in the file's place is set aside, with what it holds, and the file written anew.
TEST_F(StoresTest, UserDefaultsOutliveAFileThatCannotBeWrittenAndPutAFolderInItsPlaceAside) {
    auto& defaults = UserDefaults::standard();
    const auto file = UserDefaults::filePath();
    // This makes a folder at the very path of the store's file. The inner folder "kept" is looked
    // for under the .corrupt name below, which proves that the folder was moved with its contents
    // and not deleted.
    std::filesystem::create_directories(file / "kept");
    ASSERT_TRUE(defaults.setString("totaldeviceid", "D-1"));
    EXPECT_EQ(defaults.stringForKey("totaldeviceid"), "D-1");
    const auto written = testsupport::readTestFile(file);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(Json::parse(textOf(*written)).value_or(Json()), Json::object({{"totaldeviceid", "D-1"}}));
    EXPECT_TRUE(std::filesystem::is_directory(file.string() + ".corrupt/kept"));

    // The new root is a link to a device, not a folder, so no file can be created below it,
    // whatever rights the test runs with. Setting and removing still report success, because the
    // session's values carry the change.
    const auto noFolder = home() / "no-folder";
    std::filesystem::create_symlink("/dev/zero", noFolder);
    AppHome::setRoot(noFolder);
    EXPECT_TRUE(defaults.setString("totaldeviceid", "D-2"));
    EXPECT_EQ(defaults.stringForKey("totaldeviceid"), "D-2");
    EXPECT_TRUE(defaults.removeObject("totaldeviceid"));
    EXPECT_FALSE(defaults.stringForKey("totaldeviceid").has_value());
    AppHome::setRoot(home());
}

TEST_F(StoresTest, NotificationsReachObserversOfTheirNameInOrderUntilRemoved) {
    auto& center = NotificationCenter::defaultCenter();
    // The owners serve just as addresses that identify an observer; their values are not used.
    int ownerA = 0, ownerB = 0;
    std::vector<std::string> log;
    center.addObserver(&ownerA, "kJPFNetworkDidLoginNotification",
                       [&](const Notification& n) { log.push_back("A:" + *n.userInfo["id"].asString()); });
    center.addObserver(&ownerB, "kJPFNetworkDidLoginNotification", [&](const Notification&) {
        log.push_back("B");
        center.removeObserver(&ownerA);  // removing an observer not yet called skips it
    });
    center.addObserver(&ownerA, "other", [&](const Notification&) { log.push_back("other"); });

    // The first post logs "A:7" and then "B", whose handler removes ownerA during the delivery.
    // The second post therefore finds just ownerB, and the log ends as A:7, B, B. Nothing posts
    // "other", so its handler must not show up.
    center.post("kJPFNetworkDidLoginNotification", {}, Json::object({{"id", "7"}}));
    center.post("kJPFNetworkDidLoginNotification", {}, Json::object({{"id", "8"}}));
    EXPECT_EQ(log, (std::vector<std::string>{"A:7", "B", "B"}));
    // The handlers hold references to this test's locals, so ownerB must leave the shared center
    // before the test returns. Its own handler has already removed ownerA.
    center.removeObserver(&ownerB);
}

TEST_F(StoresTest, BundleInfoReadsTheInfoFileAndLeavesMissingValuesAbsent) {
    const BundleInfo shipped = BundleInfo::load();
    EXPECT_TRUE(shipped.displayName.has_value());
    EXPECT_TRUE(shipped.shortVersion.has_value());

    const auto resources = home() / "bundle";
    std::filesystem::create_directories(resources);
    ASSERT_TRUE(writeFileAtomically(resources / "Info.json",
                                    bytesOf(R"({"CFBundleShortVersionString":"3.1","ScreenScale":3})")));
    // The resources folder is switched just for the load and put back before the checks, so a
    // failing check cannot leave it switched.
    const auto original = AppHome::resources();
    AppHome::setResources(resources);
    const BundleInfo info = BundleInfo::load();
    AppHome::setResources(original);

    EXPECT_FALSE(info.displayName.has_value());
    EXPECT_EQ(info.shortVersion, "3.1");
    EXPECT_DOUBLE_EQ(info.screenScale, 3.0);
}

}  // namespace

namespace {

TEST_F(StoresTest, KeychainItemsAreAddedOnceQueriedAndRemovedInAnOwnerOnlyFile) {
    auto& keychain = Keychain::shared();
    const Bytes id = bytesOf("0123456789abcdef0123456789abcdef01234567");
    EXPECT_FALSE(keychain.query("svc", "uuid").has_value());

    ASSERT_TRUE(keychain.add("svc", "uuid", id));
    EXPECT_FALSE(keychain.add("svc", "uuid", bytesOf("other")));  // the first item stays
    // These two bytes are not valid UTF-8 and include a zero, so reading them back shows that
    // items are kept as bytes, not as text.
    ASSERT_TRUE(keychain.add("svc", "second", Bytes{0x00, 0xff}));
    EXPECT_EQ(keychain.query("svc", "uuid"), id);
    // The mask drops the set-id and sticky bits, so the comparison is with mode 0600: read and
    // write for the owner, nothing for group or others.
    EXPECT_EQ(std::filesystem::status(Keychain::filePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_TRUE(keychain.remove("svc", "uuid"));
    EXPECT_FALSE(keychain.remove("svc", "uuid"));
    EXPECT_FALSE(keychain.query("svc", "uuid").has_value());
    EXPECT_EQ(keychain.query("svc", "second"), (Bytes{0x00, 0xff}));
}

TEST_F(StoresTest, DamagedKeychainFileGivesNoValue) {
    // The texts fail at different depths: an empty file, cut-off JSON, a list where an object
    // belongs, a number where the item's text belongs, and a text where the service's object
    // belongs.
    const char* damaged[] = {"", "{", "[1,2]", R"({"svc":{"uuid":17}})", R"({"svc":"uuid"})"};
    for (const char* text : damaged) {
        // The file is replaced behind the shared keychain, so the query has to look at the file
        // again to notice the damage.
        ASSERT_TRUE(writeFileAtomically(Keychain::filePath(), bytesOf(text)));
        EXPECT_FALSE(Keychain::shared().query("svc", "uuid").has_value()) << text;
    }
}

}  // namespace

namespace {

// A damaged home may hold a file of any length in the place of a store's. It is not read (a read of
// 64 GB would end the app): the store gives what it gives for any damaged file, and the next write
// starts the file anew.
TEST_F(StoresTest, AStoreFileOfAnyLengthReadsAsDamagedUnreadAndIsWrittenAnew) {
    const Bytes id = bytesOf("0123456789abcdef");
    const auto resources = home() / "bundle";
    const auto shipped = AppHome::resources();
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::function<bool()> readsAsDamaged;
        std::function<bool()> writtenAnew;  // none for a file the app only reads
    };
    const Case cases[] = {
        {"user defaults", UserDefaults::filePath(),
         [] { return !UserDefaults::standard().stringForKey("totaldeviceid"); },
         [] {
             return UserDefaults::standard().setString("totaldeviceid", "D-2") &&
                    UserDefaults::standard().stringForKey("totaldeviceid") == "D-2";
         }},
        {"keychain", Keychain::filePath(), [] { return !Keychain::shared().query("svc", "uuid"); },
         [&] {
             return Keychain::shared().add("svc", "uuid", id) &&
                    Keychain::shared().query("svc", "uuid") == id;
         }},
        {"bundle info", resources / "Info.json",
         [&] {
             AppHome::setResources(resources);
             const BundleInfo info = BundleInfo::load();
             AppHome::setResources(shipped);
             return !info.displayName && !info.shortVersion;
         },
         nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(testsupport::makeHugeFile(c.file)) << c.what;
        // This must come before the rewrite, which replaces the huge file. For user defaults the
        // value set there would also stand for the rest of the session and hide the state of the
        // file.
        EXPECT_TRUE(c.readsAsDamaged()) << c.what;
        // An empty function marks a case with no write step, as for the bundle info.
        if (c.writtenAnew) {
            EXPECT_TRUE(c.writtenAnew()) << c.what;
        }
    }
}

// So the app never writes a file that it would then read as damaged.
TEST_F(StoresTest, AChangeThatWouldMakeAStoreFileTooLongFailsAndKeepsTheFile) {
    auto& defaults = UserDefaults::standard();
    ASSERT_TRUE(defaults.setString("totaldeviceid", "A"));
    // The value alone is as long as the whole file may be, so the key, quotes and braces around it
    // push the file over the limit. Unlike a write that fails on disk, this change is refused
    // outright: the call returns false and the session does not keep the value either, as the
    // absent "note" below shows.
    EXPECT_FALSE(defaults.setString("note", std::string(UserDefaults::kMaxFileLength, 'x')));
    EXPECT_EQ(defaults.stringForKey("totaldeviceid"), "A");
    EXPECT_TRUE(defaults.objectForKey("note").isAbsent());

    auto& keychain = Keychain::shared();
    ASSERT_TRUE(keychain.add("svc", "uuid", bytesOf("id")));
    EXPECT_FALSE(keychain.add("svc", "token", Bytes(Keychain::kMaxFileLength)));
    EXPECT_EQ(keychain.query("svc", "uuid"), bytesOf("id"));
    EXPECT_FALSE(keychain.query("svc", "token"));
}

}  // namespace
