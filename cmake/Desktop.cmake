# The desktop host. It runs whichever engine::createApplication it is linked with.

vx_sources(desktop_sources desktop)
add_library(vx_desktop OBJECT ${desktop_sources})
target_include_directories(vx_desktop PRIVATE . ${CMAKE_BINARY_DIR}/generated)

# The usage text is a file of its own, so that ./play prints it without a build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/desktop/usage.txt)
file(READ ${CMAKE_SOURCE_DIR}/desktop/usage.txt VX_USAGE)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/desktop/Usage.h @ONLY
     CONTENT "#pragma once\n\n#include <string_view>\n\nconstexpr std::string_view kUsage = R\"usage(@VX_USAGE@)usage\";\n")
target_link_libraries(vx_desktop PUBLIC vxgame PkgConfig::PLATFORM_LIBS)

add_executable(vx_host)
set_target_properties(vx_host PROPERTIES OUTPUT_NAME vxgame)
target_link_libraries(vx_host PRIVATE vx_desktop)

if(VX_TESTS)
    enable_testing()
    # The host around a small form of its own, so that its tests do not depend on the game's screens.
    add_executable(vxform tests/desktop/FormApp.cpp)
    target_link_libraries(vxform PRIVATE vx_desktop)
    foreach(suite Script Window Play Check)
        add_test(NAME DesktopHost.${suite}
                 COMMAND ${VX_PYTHON} -B ${CMAKE_SOURCE_DIR}/tests/desktop/test_host.py $<TARGET_FILE:vxform> ${suite})
        set_tests_properties(DesktopHost.${suite} PROPERTIES TIMEOUT 300)
    endforeach()
endif()
