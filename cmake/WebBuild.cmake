# The browser build: the game for emscripten (WebAssembly, WebGL 2), configured by
# `scripts/build web` with emcmake into build-web/. It makes varnok.js, varnok.wasm and
# varnok.data (assets, config and the DejaVu font, preloaded into the page's file system) in
# build-web/page/, with the phone page of web/ beside them (cmake/WebPage.cmake).
#
# The third-party libraries are those scripts/web-deps built from Debian's source packages:
# VARNOK_WEB_DEPS is the prefix it printed. JSON and CLI11 are header-only and come from the
# host's Debian packages through a folder of links, so that no other host header can be seen.
#
# The same sources as the desktop, less its window (app/desktop) and the curl HTTP client: the
# GLES 3 renderer and the SDL2_mixer sound of the desktop folders run in the browser as they are,
# and the web/ folders hold what differs (the page's front end, HTTP on fetch, links in a new tab).

set(VARNOK_WEB_DEPS "" CACHE PATH "The libraries scripts/web-deps built (the prefix it printed)")
if(NOT EXISTS "${VARNOK_WEB_DEPS}/.complete")
  message(FATAL_ERROR "VARNOK_WEB_DEPS (${VARNOK_WEB_DEPS}) is not a finished scripts/web-deps prefix; "
                      "configure the browser build with scripts/build web")
endif()
set(deps "${VARNOK_WEB_DEPS}")

# The header-only libraries, found on the host outside emscripten's sysroot.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(probe IN ITEMS nlohmann/json.hpp CLI/CLI.hpp)
  get_filename_component(dir "${probe}" DIRECTORY)
  find_path(found_${dir} "${probe}" PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT found_${dir})
    message(FATAL_ERROR "${probe} is missing on this machine; run scripts/setup")
  endif()
  file(CREATE_LINK "${found_${dir}}/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()

function(varnok_web_library name)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${deps}/lib/lib${name}.a")
endfunction()
foreach(lib IN ITEMS SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype BulletDynamics BulletCollision LinearMath crypto)
  varnok_web_library(${lib})
endforeach()
target_include_directories(SDL2 INTERFACE "${deps}/include/SDL2")
target_link_libraries(SDL2_ttf INTERFACE freetype SDL2)
target_link_libraries(SDL2_image INTERFACE SDL2)
target_link_libraries(SDL2_mixer INTERFACE SDL2)
target_include_directories(BulletDynamics INTERFACE "${deps}/include/bullet")
target_link_libraries(BulletDynamics INTERFACE BulletCollision LinearMath)
target_include_directories(crypto INTERFACE "${deps}/include")

# -O2 by default (VARNOK_WEB_OPTIMIZE: -Os trades speed for size), for the compiles and the link
# (where emscripten runs binaryen's optimiser on the whole program).
set(VARNOK_WEB_OPTIMIZE -O2 CACHE STRING "The optimisation level of the browser build")
set(CMAKE_CXX_FLAGS_RELEASE "${VARNOK_WEB_OPTIMIZE} -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "${VARNOK_WEB_OPTIMIZE} -DNDEBUG")

# Its libc++ 13 has the coroutines only as <experimental/coroutine> (Coroutine.hpp), which clang 14
# uses with a note that LLVM 15 drops them: true, and nothing to act on with this toolchain.
list(APPEND VARNOK_WARNINGS -Wno-deprecated-experimental-coroutine)

# Exceptions are caught by the game: WebAssembly's own handling (every phone browser since 2022).
# Emscripten's JavaScript-based one sends every call that may unwind through JavaScript, which made
# checking a scene file five times slower.
set(web_compile -fwasm-exceptions)
# The sources: all but the desktop window, main() and the curl client; the desktop folders of the
# renderer and the sound are shared.
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
list(FILTER web_sources EXCLUDE REGEX ".*/app/main\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX ".*/app/desktop/.*")
list(FILTER web_sources EXCLUDE REGEX ".*/platform/net/HttpClient\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX ".*/platform/cli/.*")
set(net_sources ${web_sources})
list(FILTER net_sources INCLUDE REGEX ".*/platform/(net/(FormEncoding|Md5|RequestSignature)|settings/SettingsText)\\.cpp$")
set(front_sources ${web_sources})
list(FILTER front_sources INCLUDE REGEX ".*/(desktop|app/web)/.*")
set(lib_sources ${web_sources})
list(REMOVE_ITEM lib_sources ${net_sources} ${front_sources})
list(FILTER front_sources EXCLUDE REGEX ".*/app/web/WebMain\\.cpp$")

# The same three libraries as the desktop build (file-local names only differ within each).
add_library(varnok_net STATIC ${net_sources})
target_include_directories(varnok_net PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} "${host_headers}")
target_compile_options(varnok_net PRIVATE ${VARNOK_WARNINGS} PUBLIC ${web_compile})
target_link_libraries(varnok_net PUBLIC crypto)

add_library(varnok_lib STATIC ${lib_sources})
target_include_directories(varnok_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(varnok_lib PRIVATE ${VARNOK_WARNINGS})
target_compile_definitions(varnok_lib PUBLIC VARNOK_VERSION="${PROJECT_VERSION}")
target_link_libraries(varnok_lib PUBLIC varnok_net BulletDynamics)

add_library(varnok_web STATIC ${front_sources})
target_compile_options(varnok_web PRIVATE ${VARNOK_WARNINGS})
target_link_libraries(varnok_web PUBLIC varnok_lib SDL2_image SDL2_ttf SDL2_mixer SDL2)

add_executable(varnok app/web/WebMain.cpp)
target_compile_options(varnok PRIVATE ${VARNOK_WARNINGS})
target_link_libraries(varnok PRIVATE varnok_web)
set_target_properties(varnok PROPERTIES SUFFIX ".js")

# No threads (no SharedArrayBuffer, no cross-origin isolation), no wasm tail calls: what every
# phone browser runs. WebGL 2 only; memory grows as the game needs.
# The practice pictures are packed from the tree's own copies (below).
set(pictures_in "${PROJECT_SOURCE_DIR}/assets/art/games")
set(pictures_out "${CMAKE_BINARY_DIR}/practice-pictures")

# SDL's Web Audio backend calls these JavaScript helpers, which only its emscripten port would
# pull in (a file: CMake and the shell would each take the $ of their names for their own).
file(WRITE "${CMAKE_BINARY_DIR}/web-library-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS "${font}")
  message(FATAL_ERROR "${font} is missing; run scripts/setup (fonts-dejavu-core)")
endif()
# The page carries the font cut down to the scripts a player's text may be in (Latin with its
# extensions, Greek, Cyrillic, punctuation and the symbol blocks the texts use): 164 KB gzip
# instead of 382 KB for the whole font. The game finds it at the desktop's path.
find_program(VARNOK_PYFTSUBSET pyftsubset REQUIRED)
set(font_subset "${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf")
set(font_ranges "U+0020-007E,U+00A0-024F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF,U+2700-27BF")
add_custom_command(OUTPUT "${font_subset}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/font"
  COMMAND ${VARNOK_PYFTSUBSET} "${font}" "--unicodes=${font_ranges}" "--layout-features=*"
          "--output-file=${font_subset}"
  DEPENDS "${font}"
  COMMENT "Cutting the page's font down to the scripts the game shows"
  VERBATIM)
add_custom_target(varnok-web-font DEPENDS "${font_subset}")
add_dependencies(varnok varnok-web-font)
target_link_options(varnok PRIVATE
  -fwasm-exceptions
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0
  -lidbfs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','cwrap','UTF8ToString','stringToNewUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--exclude-file ${pictures_in}/*.png"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/varnok/assets"
  "SHELL:--preload-file ${pictures_out}@/varnok/assets/art/games"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/config@/varnok/config"
  "SHELL:--preload-file ${font_subset}@${font}")
# The page's files go to build-web/page/, the folder varnok-server serves (server_web_root): the
# build's own files beside them would be served too. The .data is packed again when an asset changes.
set_target_properties(varnok PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page")
file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*" "${PROJECT_SOURCE_DIR}/config/*")
set_property(TARGET varnok APPEND PROPERTY LINK_DEPENDS "${font_subset}" ${packed})

# The practice pictures (90 PNGs of 256 x 256, 4.4 MB, incompressible) are packed as JPEGs of
# VARNOK_WEB_PICTURE_SIZE pixels, made by a small program of this tree run under node: 176 pixels
# at the writer's smallest step are 0.31 MB gzip, which keeps the whole page under 2.5 MB (256
# pixels would be 0.61 MB; the panel shows them about 600 canvas pixels wide either way).
set(VARNOK_WEB_PICTURE_SIZE 176 CACHE STRING "Pixels a side of the page's practice pictures")
set(VARNOK_WEB_PICTURE_QUALITY 30 CACHE STRING "JPEG quality of the page's practice pictures: SDL2_image's writer has three steps, below 33, below 66 and above")
find_program(VARNOK_NODE node REQUIRED)
add_executable(varnok-web-pictures "${PROJECT_SOURCE_DIR}/tools/web-pictures/WebPictures.cpp")
target_compile_options(varnok-web-pictures PRIVATE ${VARNOK_WARNINGS})
target_link_libraries(varnok-web-pictures PRIVATE SDL2_image SDL2)
target_link_options(varnok-web-pictures PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
set_target_properties(varnok-web-pictures PROPERTIES SUFFIX ".js")
file(GLOB practice_pngs CONFIGURE_DEPENDS "${pictures_in}/*.png")
set(practice_jpgs)
foreach(png IN LISTS practice_pngs)
  get_filename_component(stem "${png}" NAME_WE)
  list(APPEND practice_jpgs "${pictures_out}/${stem}.jpg")
endforeach()
# node 20 would take emscripten 3.1.6's file loading for a browser's fetch without the flag.
add_custom_command(OUTPUT ${practice_jpgs}
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${pictures_out}"
  COMMAND "${VARNOK_NODE}" --no-experimental-fetch "$<TARGET_FILE:varnok-web-pictures>" "${pictures_in}"
          "${pictures_out}" ${VARNOK_WEB_PICTURE_SIZE} ${VARNOK_WEB_PICTURE_QUALITY}
  DEPENDS varnok-web-pictures ${practice_pngs}
  COMMENT "Making the page's practice pictures")
add_custom_target(varnok_practice_pictures DEPENDS ${practice_jpgs})
add_dependencies(varnok varnok_practice_pictures)
set_property(TARGET varnok APPEND PROPERTY LINK_DEPENDS ${practice_jpgs})

# The phone page beside the module, and the gzip copies the server sends (cmake/WebPage.cmake).
include(${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake)
varnok_add_web_page(varnok "${CMAKE_BINARY_DIR}/page")
