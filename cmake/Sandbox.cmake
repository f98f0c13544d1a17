# The stand-in servers: the library vx_standin, the executable vxserver, and the world's tables beside them.

# The stand-in's own schemas, which may import the game's.
file(GLOB standin_schemas CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sandbox/server/*.proto)
set(standin_protoc ${PROTOC} --proto_path=${schema_root} --proto_path=${CMAKE_SOURCE_DIR}/sandbox)

# One description of all schemas, so that a table need only name its message.
set(schema_set ${CMAKE_BINARY_DIR}/schemas.desc)
add_custom_command(
    OUTPUT ${schema_set}
    COMMAND ${standin_protoc} --descriptor_set_out=${schema_set} ${schema_paths} ${standin_schemas}
    DEPENDS ${schema_paths} ${standin_schemas}
    COMMENT "Describing the schemas"
    VERBATIM)

set(world_root ${CMAKE_SOURCE_DIR}/sandbox/world)
file(GLOB_RECURSE world_texts CONFIGURE_DEPENDS RELATIVE ${world_root} ${world_root}/*.txtpb)
foreach(text IN LISTS world_texts)
    string(REGEX REPLACE "\\.txtpb$" ".table" table ${CMAKE_BINARY_DIR}/world/${text})
    add_custom_command(
        OUTPUT ${table}
        COMMAND ${world_root}/encode ${PROTOC} ${schema_set} ${world_root}/${text} ${table}
        DEPENDS ${world_root}/encode ${schema_set} ${world_root}/${text}
        COMMENT "Encoding world table ${text}"
        VERBATIM)
    list(APPEND world_tables ${table})
endforeach()
add_custom_target(world DEPENDS ${world_tables})

foreach(schema IN LISTS standin_schemas)
    cmake_path(GET schema STEM name)
    set(messages ${generated_root}/server/${name}.pb.h ${generated_root}/server/${name}.pb.cc)
    add_custom_command(
        OUTPUT ${messages}
        COMMAND ${standin_protoc} --cpp_out=${generated_root} ${schema}
        DEPENDS ${schema}
        VERBATIM)
    list(APPEND standin_messages ${messages})
endforeach()

# The shape of every schema of the game, for the long world and for the tests that fill any message
# (sandbox/server/Schemas.h).
set(schema_table ${generated_root}/server/SchemaTable.cpp)
list(TRANSFORM schema_paths REPLACE "^${schema_root}/" "" OUTPUT_VARIABLE relative_schemas)
add_custom_command(
    OUTPUT ${schema_table}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_root}/server
    COMMAND ${PROTOC} --proto_path=${schema_root} --descriptor_set_out=${generated_root}/server/schemas.desc
            ${relative_schemas}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/sandbox/server/schema_table.py ${generated_root}/server/schemas.desc ${schema_table}
    DEPENDS ${schema_paths} ${CMAKE_SOURCE_DIR}/sandbox/server/schema_table.py
    WORKING_DIRECTORY ${schema_root}
    COMMENT "Tabling the message schemas"
    VERBATIM)

# An object library, because a linker would drop the features from an archive: nothing refers to them.
vx_sources(standin_sources sandbox/server)
list(FILTER standin_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(vx_standin OBJECT ${standin_sources} ${standin_messages} ${schema_table})
target_include_directories(vx_standin PUBLIC sandbox)
target_link_libraries(vx_standin PUBLIC vxgame PkgConfig::PLATFORM_LIBS)
set_target_properties(vx_standin PROPERTIES OPTIMIZE_DEPENDENCIES ON)
vx_precompile(vx_standin <list> <google/protobuf/message_lite.h> <google/protobuf/repeated_field.h>
                         <google/protobuf/generated_message_util.h> <google/protobuf/extension_set.h>)

add_executable(vxserver sandbox/server/main.cpp)
target_link_libraries(vxserver PRIVATE vx_standin)
add_dependencies(vxserver world)
