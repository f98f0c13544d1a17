/*
 * Gives each test a temporary folder that holds both the package and the writable files, and takes
 * it all down again afterwards. Outgoing messages end in a map by type name, from which lastSent()
 * parses them back.
 */
#include "support/ModelTest.h"

#include "engine/Director.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "gamebase/Singleton.h"

#include <cstdlib>

ModelTest::ModelTest()
{
    std::string pattern = std::filesystem::temp_directory_path() / "vxgame-XXXXXX";
    // mkdtemp() replaces the six X in place, so it needs a string that it may change.
    root_ = mkdtemp(pattern.data());
    engine::files::setRoots((root_ / "package").string(), (root_ / "files").string());
    engine::files::makeFolders(engine::files::writablePath());
    engine::environment::fixClock(kNow);
    hub_ = std::make_unique<RecordingHub>();
}

ModelTest::~ModelTest()
{
    // The hub outlives the director's content and the singletons, and the folder goes last.
    engine::director().reset();
    removeAllSingletons();
    hub_.reset();
    engine::environment::reset();
    std::filesystem::remove_all(root_);
}

void ModelTest::package(const std::string& name, std::string_view content)
{
    ASSERT_TRUE(engine::files::writePath(engine::files::packagePath() + name, content));
}

bool ModelTest::RecordingHub::sendMessage(KeyMode, bool, MessageList messages)
{
    // A later message of the same type replaces the earlier one.
    for (const auto* message : messages)
        lastSent[message->GetTypeName()] = message->SerializeAsString();
    return true;
}
