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

# Exceptions are caught in the game (the JSON reader throws on bad input); emscripten turns
# catching off unless asked.
add_compile_options(-fexceptions)
# A coroutine that resumes another hands over with a tail call (every browser that runs
# WebAssembly tail calls is new enough for the rest of the build too).
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
include_directories(SYSTEM BEFORE "${PROJECT_SOURCE_DIR}/cmake/web/include")
add_link_options(-fexceptions)

# The page: index.html from web/index.html, the game's data packed at /data, the player folder
# on IndexedDB (web/page.js mounts and loads it before main), memory that grows as needed.
function(tt_web_program target)
  set(web "${PROJECT_SOURCE_DIR}/src/app/web")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                                             RUNTIME_OUTPUT_DIRECTORY "${PROJECT_SOURCE_DIR}/build/web")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
    # The fonts the game draws its texts with, at the path it looks for them.
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    "SHELL:--shell-file ${web}/index.html"
    "SHELL:--pre-js ${web}/page.js"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sEXIT_RUNTIME=0
    -sMINIFY_HTML=0
    -sFETCH=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=callMain)
  # The browser halves of the platform seams (web/*.js next to the web/*.cpp that use them).
  file(GLOB_RECURSE js CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/engine/*/web/*.js")
  foreach(library ${js})
    target_link_options(${target} PRIVATE "SHELL:--js-library ${library}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/index.html" "${web}/page.js")
endfunction()
