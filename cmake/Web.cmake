# The browser build (emscripten): the outside libraries come from TT_WEB_DEPS, the folder
# scripts/build-web.sh builds them into from Debian's sources. They get the same target names
# the desktop build finds through find_package and pkg-config, so no library's CMakeLists.txt
# needs to know which build it is in.
set(TT_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/build-web.sh installed the web builds of the libraries")
if(NOT EXISTS "${TT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${TT_WEB_DEPS}: run scripts/build-web.sh --deps first")
endif()

function(tt_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;DEPS;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${ARG_LIBS})
    list(APPEND files "${TT_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  target_link_libraries(${target} INTERFACE ${files} ${ARG_DEPS})
  target_include_directories(${target} INTERFACE "${TT_WEB_DEPS}/include"
                                                 "${TT_WEB_DEPS}/include/SDL2")
  if(ARG_DEFINES)
    target_compile_definitions(${target} INTERFACE ${ARG_DEFINES})
  endif()
endfunction()

tt_web_library(SDL2::SDL2 LIBS SDL2)
tt_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype DEPS SDL2::SDL2)
tt_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image DEPS SDL2::SDL2)
tt_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer DEPS SDL2::SDL2)
tt_web_library(box2d::box2d LIBS box2d)
tt_web_library(SQLite::SQLite3 LIBS sqlite3)
tt_web_library(nlohmann_json::nlohmann_json)
# No worker threads in the browser build (see src/engine/platform/web/); the HTTP library is
# replaced by the browser's fetch.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::CPP_HTTPLIB INTERFACE IMPORTED GLOBAL)
