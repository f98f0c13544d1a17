# The socket and thread tests with only the sources that they need, so that ThreadSanitizer does not build the game again.

find_package(GTest REQUIRED)

vx_sources(net_sources Classes/net)
add_executable(vxthreadtests
    tests/net/SocketTest.cpp tests/net/ThreadsTest.cpp tests/support/LoopbackPeer.cpp ${net_sources} ${generated_root}/proto/msg_heart.pb.cc
    platform/engine/Log.cpp platform/engine/Object.cpp platform/engine/Scheduler.cpp)
target_include_directories(vxthreadtests PRIVATE Classes platform tests)
target_include_directories(vxthreadtests SYSTEM PRIVATE ${generated_root})
target_link_libraries(vxthreadtests PRIVATE PkgConfig::FMT PkgConfig::PROTOBUF GTest::gmock GTest::gtest_main)
