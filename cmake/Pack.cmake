# The sample resources. The generator knows what is out of date, so it runs in every build.

# Debian's Pillow and numpy are seen by this interpreter, which need not be the one on PATH.
set(VX_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with Pillow and numpy")

add_custom_target(pack ALL
    COMMAND ${VX_PYTHON} ${CMAKE_SOURCE_DIR}/sandbox/pack/generate --out ${CMAKE_BINARY_DIR}/pack
    COMMENT "Updating the sample resources")

if(VX_TESTS)
    enable_testing()
    add_test(NAME Pack.Generator COMMAND ${VX_PYTHON} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tests/pack
             WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/sandbox/pack)
endif()
