# One executable holds every test; CTest runs each test in a process of its own.

# The memory that the long world's screens share, which ./check writes before it runs the tests.
set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/resources.json)
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

vx_sources(test_sources tests)
list(FILTER test_sources EXCLUDE REGEX "/tests/desktop/FormApp.cpp$")

# Every dialog class of the game, for the catalogue test (tests/support/DialogClasses.h).
set(dialog_table ${generated_root}/tests/DialogClasses.cpp)
file(GLOB_RECURSE game_headers CONFIGURE_DEPENDS Classes/*.h)
# Changes when a file comes or goes, so that a removed class leaves the table too.
set(dialog_sources ${generated_root}/tests/DialogSources.txt)
list(JOIN game_headers "\n" header_lines)
list(JOIN game_sources "\n" source_lines)
file(CONFIGURE OUTPUT ${dialog_sources} CONTENT "${header_lines}\n${source_lines}\n")
add_custom_command(
    OUTPUT ${dialog_table}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/support/dialog_classes.py ${CMAKE_SOURCE_DIR}/Classes ${dialog_table}
    DEPENDS ${game_sources} ${game_headers} ${dialog_sources} ${CMAKE_SOURCE_DIR}/tests/support/dialog_classes.py
    COMMENT "Listing the dialog classes"
    VERBATIM)
list(APPEND test_sources ${dialog_table})

# The findings of the screen catalogue's look that rows may show, and why (tests/README.md).
configure_file(tests/excused-findings.md ${CMAKE_BINARY_DIR}/excused-findings.md COPYONLY)

add_executable(vxtests ${test_sources})
target_include_directories(vxtests PRIVATE tests)
target_link_libraries(vxtests PRIVATE vxgame vx_standin PkgConfig::PLATFORM_LIBS GTest::gmock GTest::gtest_main)
add_dependencies(vxtests pack world)
vx_precompile(vxtests <gtest/gtest.h> <gmock/gmock.h> <google/protobuf/message_lite.h>
                      <google/protobuf/repeated_field.h> <google/protobuf/generated_message_util.h>
                      <google/protobuf/extension_set.h>)
gtest_discover_tests(vxtests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES TEST_FILTER "-ScreenLong.*"
                     PROPERTIES TIMEOUT 600)
# The screens in the long world take the longest and the most memory: they start first, and no more of them run at
# once than the memory that ./check offers them holds (512 MB a slot; tests/README.md).
gtest_discover_tests(vxtests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES TEST_FILTER "ScreenLong.*"
                     PROPERTIES TIMEOUT 600 COST 1000 RESOURCE_GROUPS "memory:3")

# The Java side of the test in a real VM, and a link to that VM beside the executable.
find_package(Java REQUIRED COMPONENTS Development)
include(UseJava)
file(GLOB java_sources CONFIGURE_DEPENDS tests/device/java/*.java)
add_jar(test_java ${java_sources})
add_dependencies(vxtests test_java)
file(CREATE_LINK ${JAVA_JVM_LIBRARY} ${CMAKE_BINARY_DIR}/libjvm.so SYMBOLIC)

# Every number that the game reads from a text goes through the saturating readers.
add_test(NAME Rules.NumbersFromText COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/numbers ${CMAKE_SOURCE_DIR})
# An allowed line leaves the rest of its file to the rule: a tree whose property list reads an int with strtoll beside
# its allowed strtof is named at that line.
set(numbers_tree ${CMAKE_BINARY_DIR}/numbers_tree)
add_test(NAME Rules.NumbersFromTextNamesAReaderBesideAnAllowedLine
         COMMAND sh -c "rm -rf '${numbers_tree}' && mkdir -p '${numbers_tree}/platform/engine' && printf '%s\\n' \
'    number = std::strtof(at, &end);' '    return static_cast<int>(std::strtoll(text_.c_str(), nullptr, 10));' \
> '${numbers_tree}/platform/engine/PropertyList.cpp' && python3 '${CMAKE_SOURCE_DIR}/tools/numbers' '${numbers_tree}'")
set_tests_properties(Rules.NumbersFromTextNamesAReaderBesideAnAllowedLine PROPERTIES
                     PASS_REGULAR_EXPRESSION "platform/engine/PropertyList.cpp:2: a C or string conversion"
                     FAIL_REGULAR_EXPRESSION "PropertyList.cpp:1:")
