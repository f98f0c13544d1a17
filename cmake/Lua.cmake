# The Lua bindings, generated from package files by tolua++ at build time.

find_program(TOLUA tolua++5.1 REQUIRED)
find_library(TOLUA_LIBRARY NAMES tolua++5.1 REQUIRED)

# Generates `target`'s binding `name` from the package file `package` and every package file beside it. The output
# pushes counted objects as tracked values and takes int and byte arguments saturated (see platform/lua/Binding.h).
function(vx_tolua target name package)
    get_filename_component(folder ${package} DIRECTORY)
    file(GLOB packages CONFIGURE_DEPENDS ${folder}/*.pkg)
    set(raw ${CMAKE_BINARY_DIR}/generated/lua/${name}.raw.cpp)
    set(output ${CMAKE_BINARY_DIR}/generated/lua/${name}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/lua
        COMMAND ${TOLUA} -n ${name} -o ${raw} ${package}
        COMMAND sed -e "1i #include \"lua/Binding.h\""
                    -e "s/tolua_pushusertype(tolua_S,(void\\*)\\([A-Za-z_][A-Za-z_0-9]*\\),/lua::push(tolua_S,\\1,/g"
                    -e "s/(int)  tolua_tonumber(/lua::toInt(/g"
                    -e "s/(unsigned char)  tolua_tonumber(/lua::toByte(/g"
                    ${raw} > ${output}
        DEPENDS ${packages}
        WORKING_DIRECTORY ${folder}
        COMMENT "Generating the Lua binding ${name}"
        VERBATIM)
    # Generated code: its warnings are the generator's.
    set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS "-w" SKIP_PRECOMPILE_HEADERS ON)
    target_sources(${target} PRIVATE ${output})
endfunction()
