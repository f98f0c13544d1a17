# The message classes, generated from every schema below Classes/ into the object library vx_proto.
# A header has the path of its schema: "proto/msg_buff.pb.h", "gamebase/gm_account/msg_login.pb.h".

find_program(PROTOC protoc REQUIRED)

set(schema_root ${CMAKE_SOURCE_DIR}/Classes)
set(generated_root ${CMAKE_BINARY_DIR}/generated)
set(staging_root ${CMAKE_BINARY_DIR}/generated-staging)
set(schemas_per_batch 13)

file(GLOB_RECURSE schema_paths CONFIGURE_DEPENDS ${schema_root}/*.proto)
file(MAKE_DIRECTORY ${staging_root})
add_library(vx_proto OBJECT)

foreach(schema_path IN LISTS schema_paths)
    file(RELATIVE_PATH schema ${schema_root} ${schema_path})
    string(REGEX REPLACE "\\.proto$" ".pb" stem ${schema})
    get_filename_component(folder ${generated_root}/${stem} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})

    # --fatal_warnings refuses an import that a schema leaves unused, so a schema imports only the files it uses;
    # an unused import would change nothing on the wire.
    # Any schema may be an import of this one. Staging leaves unchanged output untouched, so nothing recompiles for it.
    add_custom_command(
        OUTPUT ${generated_root}/${stem}.h ${generated_root}/${stem}.cc
        COMMAND ${PROTOC} --fatal_warnings --proto_path=${schema_root} --cpp_out=${staging_root} ${schema}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${staging_root}/${stem}.h ${staging_root}/${stem}.cc ${folder}
        DEPENDS ${schema_paths}
        COMMENT "Generating messages of ${schema}"
        VERBATIM)
    target_sources(vx_proto PRIVATE ${generated_root}/${stem}.h)
    list(APPEND schema_includes "#include \"${stem}.cc\"")
endforeach()

# Batches parse the protobuf headers once for many schemas. CMake's own unity files hold absolute paths,
# which would defeat the compiler cache.
list(LENGTH schema_includes schema_count)
math(EXPR last_schema "${schema_count} - 1")
foreach(first RANGE 0 ${last_schema} ${schemas_per_batch})
    list(SUBLIST schema_includes ${first} ${schemas_per_batch} batch)
    list(JOIN batch "\n" batch)
    file(CONFIGURE OUTPUT ${generated_root}/batches/messages${first}.cpp CONTENT "${batch}\n")
    target_sources(vx_proto PRIVATE ${generated_root}/batches/messages${first}.cpp)
endforeach()

target_include_directories(vx_proto SYSTEM PUBLIC ${generated_root})
target_link_libraries(vx_proto PUBLIC PkgConfig::PROTOBUF)
# These checks find nothing in generated code and double its size.
target_compile_options(vx_proto PRIVATE -fno-sanitize=undefined)
