# The browser build (emcmake cmake): the demonstration as a page in the
# build's site/ folder, index.html beside the page's modules, the JavaScript
# and the WebAssembly module, and nothing else: that folder is what a web
# server serves, so the build tree (its cache with the builder's paths, the
# objects, the benchmark's program) stays beside it, never in it.
# The page gets the core without the window, the terminal and X11, and
# draws through the browser backend; libpng is replaced by the browser's own
# PNG encoder. Nothing is fetched at run time from outside the page's folder.
# By rooms, as the core: the window module's room, its loader and the
# terminal stay out, the browser backend's room comes in, and of a file
# with a _browser twin the twin is taken.
file(GLOB PLOTERRA_WEB_SOURCES CONFIGURE_DEPENDS
  src/platform/graphics/*.cpp src/platform/machine/*.cpp src/platform/files/*.cpp
  src/platform/backends/headless/*.cpp src/platform/backends/view/*.cpp
  src/platform/backends/browser/*.cpp src/platform/startup/*.cpp
  src/ui/*.cpp src/plot/*.cpp src/tools/*.cpp src/app/*.cpp)
foreach(source ${PLOTERRA_WEB_SOURCES})
  if(source MATCHES "^(.*)_browser\\.cpp$")
    list(REMOVE_ITEM PLOTERRA_WEB_SOURCES ${CMAKE_MATCH_1}.cpp)
  endif()
endforeach()
list(FILTER PLOTERRA_WEB_SOURCES EXCLUDE REGEX "src/app/(main|demo_families)\\.cpp$")

# -fexceptions: the program ends through an exception (ProgramExit), and
# ASYNCIFY lets its polling loops hand the browser control while they wait.
add_compile_options(-fexceptions)
add_library(ploterra_web_core STATIC ${PLOTERRA_WEB_SOURCES})
target_include_directories(ploterra_web_core PUBLIC include src)

# The formula language: the same muparser as the native build's Debian
# package, compiled from Debian's source package (scripts/web.sh fetches it
# into third_party/). Only the parser itself: not its C interface, its
# integer parser or its self-test. Its own warnings are not ours to fix.
set(PLOTERRA_MUPARSER_DIR ${CMAKE_CURRENT_SOURCE_DIR}/third_party/muparser-2.3.3)
if(NOT EXISTS ${PLOTERRA_MUPARSER_DIR}/include/muParser.h)
  message(FATAL_ERROR "muparser's source is not in ${PLOTERRA_MUPARSER_DIR}: scripts/web.sh fetches it")
endif()
add_library(muparser_web STATIC
  ${PLOTERRA_MUPARSER_DIR}/src/muParser.cpp ${PLOTERRA_MUPARSER_DIR}/src/muParserBase.cpp
  ${PLOTERRA_MUPARSER_DIR}/src/muParserBytecode.cpp ${PLOTERRA_MUPARSER_DIR}/src/muParserCallback.cpp
  ${PLOTERRA_MUPARSER_DIR}/src/muParserError.cpp ${PLOTERRA_MUPARSER_DIR}/src/muParserTokenReader.cpp)
target_include_directories(muparser_web SYSTEM PUBLIC ${PLOTERRA_MUPARSER_DIR}/include)
target_compile_definitions(muparser_web PUBLIC MUPARSER_STATIC)
target_compile_options(muparser_web PRIVATE -w)
target_link_libraries(ploterra_web_core PUBLIC muparser_web)
target_compile_definitions(ploterra_web_core PRIVATE PLOTERRA_VERSION="${PROJECT_VERSION}")
set(PLOTERRA_WEB_LINK -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_IMPORTS=[ploterra_page_wait]"
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=[FS,callMain]" "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
  -lidbfs.js --js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/library_ploterra.js)

set(PLOTERRA_SITE ${CMAKE_CURRENT_BINARY_DIR}/site)

# The page's program: the demonstration itself, with its own curves. The
# page starts it afresh for each plot the bar asks for (createPloterra makes
# an instance with its own memory and files) and retires the one before.
add_executable(ploterra_web src/app/main.cpp src/app/demo_families.cpp)
set_target_properties(ploterra_web PROPERTIES OUTPUT_NAME ploterra SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${PLOTERRA_SITE})
target_link_libraries(ploterra_web PRIVATE ploterra_web_core)
target_compile_definitions(ploterra_web PRIVATE PLOTERRA_VERSION="${PROJECT_VERSION}")
target_link_options(ploterra_web PRIVATE ${PLOTERRA_WEB_LINK} -sMODULARIZE=1
  -sEXPORT_NAME=createPloterra
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,addRunDependency,removeRunDependency]")
set_property(TARGET ploterra_web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/web/library_ploterra.js)

# The page's own files beside the module: index.html and its script's
# modules (library_ploterra.js is linked into the program, not served).
file(GLOB PLOTERRA_PAGE_FILES CONFIGURE_DEPENDS web/*.html web/*.js)
list(FILTER PLOTERRA_PAGE_FILES EXCLUDE REGEX "/library_ploterra\\.js$")
set(page_names ploterra.js ploterra.wasm)
foreach(page_file ${PLOTERRA_PAGE_FILES})
  get_filename_component(page_name ${page_file} NAME)
  list(APPEND page_names ${page_name})
  configure_file(${page_file} ${PLOTERRA_SITE}/${page_name} COPYONLY)
endforeach()
# A file the page no longer has (a module renamed or removed) leaves too.
file(GLOB site_entries LIST_DIRECTORIES true ${PLOTERRA_SITE}/*)
foreach(entry ${site_entries})
  get_filename_component(entry_name ${entry} NAME)
  if(NOT entry_name IN_LIST page_names)
    file(REMOVE_RECURSE ${entry})
  endif()
endforeach()

# The curve pass of the native benchmark, timed in the browser: in the
# build tree, beside the page's folder rather than in it.
add_executable(web_curve_pass bench/web/curve_pass_page.cpp src/app/demo_families.cpp)
target_link_libraries(web_curve_pass PRIVATE ploterra_web_core)
target_link_options(web_curve_pass PRIVATE ${PLOTERRA_WEB_LINK})
