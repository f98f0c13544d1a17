# The libraries of packages.txt, as PkgConfig::NAME targets.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(FMT REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(PROTOBUF REQUIRED IMPORTED_TARGET protobuf-lite)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(PLATFORM_LIBS REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer glesv2 freetype2 pugixml zlib libsodium)
pkg_check_modules(GAME_LIBS REQUIRED IMPORTED_TARGET sqlite3 libcurl minizip zlib libqrencode libpng)

# Only the headers are needed to build: a Java VM, where there is one, loads the library.
if(NOT DEFINED JAVA_HOME AND EXISTS /usr/lib/jvm/default-java)
    set(JAVA_HOME /usr/lib/jvm/default-java)
endif()
find_package(JNI REQUIRED OPTIONAL_COMPONENTS JVM)
