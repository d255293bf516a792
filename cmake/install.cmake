# What `cmake --install` puts in place, and the Debian packages of
# `cpack -G DEB`, split by component as Debian splits a library:
#
#   library      libploterra0      the shared core (no SDL2, no X11)
#   window       ploterra-window   the window module, in the folder
#                                  ploterra-window/ beside the core (SDL2, X11)
#   development  libploterra-dev   the header, the static archive, the link
#                                  to the shared core, the CMake package
#                                  (ploterra::ploterra, ploterra::window) and
#                                  ploterra.pc
#   program      ploterra          the demonstration and its manual page
#
# Libraries go to the multiarch folder (lib/<triplet>, see CMakeLists.txt).
# Each package carries its copyright and changelog; the manual page and the
# changelogs are gzipped at build time. A runpath is set (the program's, the
# one ploterra.pc gives) only where the dynamic linker would not look by
# itself, so the package has none.
include(CMakePackageConfigHelpers)

set(PLOTERRA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ploterra)
set(PLOTERRA_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/ploterra-window)
set(PLOTERRA_PACKAGE_MAINTAINER "the Ploterra developers <ploterra@example.org>" CACHE STRING
  "The Maintainer field of the Debian packages: a name and a mail address")

# The folders the dynamic linker searches by itself.
set(PLOTERRA_SYSTEM_LIBDIRS ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES}
  ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
list(REMOVE_DUPLICATES PLOTERRA_SYSTEM_LIBDIRS)

install(TARGETS ploterra_lib EXPORT ploterraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development)
install(TARGETS ploterra_static
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
# A stripping install (the packages) takes the debugging sections out of the
# archive too, as Debian does, and keeps the symbols a link needs.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --enable-deterministic-archives
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libploterra.a\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT development)
endif()
if(PLOTERRA_HAVE_WINDOW)
  # Its own export set: the development package's CMake files take it in
  # only when the window package is installed too.
  install(TARGETS ploterra_window EXPORT ploterraWindowTargets
    LIBRARY DESTINATION ${PLOTERRA_MODULE_DIR} COMPONENT window)
  install(EXPORT ploterraWindowTargets NAMESPACE ploterra:: DESTINATION ${PLOTERRA_CMAKE_DIR}
    COMPONENT development)
endif()
install(DIRECTORY include/ploterra DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(TARGETS ploterra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(CODE "
  set(libdir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}\")
  set(system_dirs \"${PLOTERRA_SYSTEM_LIBDIRS}\")
  list(FIND system_dirs \"\${libdir}\" found)
  if(NOT found EQUAL -1)
    file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/ploterra\")
  endif()" COMPONENT program)

# The manual page and the changelog, compressed as Debian has them.
set(PLOTERRA_DOC_BUILD ${CMAKE_CURRENT_BINARY_DIR}/package-docs)
configure_file(cmake/debian/changelog ${PLOTERRA_DOC_BUILD}/changelog @ONLY)
add_custom_command(OUTPUT ${PLOTERRA_DOC_BUILD}/ploterra.1.gz ${PLOTERRA_DOC_BUILD}/changelog.gz
  COMMAND sh -c "gzip -9nc \"$0\" >ploterra.1.gz && gzip -9nc changelog >changelog.gz"
    ${CMAKE_CURRENT_SOURCE_DIR}/docs/ploterra.1
  DEPENDS docs/ploterra.1 ${PLOTERRA_DOC_BUILD}/changelog
  WORKING_DIRECTORY ${PLOTERRA_DOC_BUILD} VERBATIM)
add_custom_target(ploterra_package_docs ALL
  DEPENDS ${PLOTERRA_DOC_BUILD}/ploterra.1.gz ${PLOTERRA_DOC_BUILD}/changelog.gz)
add_dependencies(ploterra ploterra_package_docs)
install(FILES ${PLOTERRA_DOC_BUILD}/ploterra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT program)

set(PLOTERRA_PACKAGES library libploterra0 development libploterra-dev program ploterra)
if(PLOTERRA_HAVE_WINDOW)
  list(APPEND PLOTERRA_PACKAGES window ploterra-window)
endif()
set(PLOTERRA_COMPONENTS "")
while(PLOTERRA_PACKAGES)
  list(POP_FRONT PLOTERRA_PACKAGES component package)
  list(APPEND PLOTERRA_COMPONENTS ${component})
  install(FILES cmake/debian/copyright ${PLOTERRA_DOC_BUILD}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
endwhile()

install(EXPORT ploterraTargets NAMESPACE ploterra:: DESTINATION ${PLOTERRA_CMAKE_DIR}
  COMPONENT development)
configure_package_config_file(cmake/ploterraConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ploterraConfig.cmake INSTALL_DESTINATION ${PLOTERRA_CMAKE_DIR}
  PATH_VARS PLOTERRA_MODULE_DIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ploterraConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ploterraConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/ploterraConfigVersion.cmake
  DESTINATION ${PLOTERRA_CMAKE_DIR} COMPONENT development)

set(CPACK_PACKAGE_NAME ploterra)
set(CPACK_PACKAGE_VENDOR "the Ploterra developers")
set(PLOTERRA_SUMMARY
  "Interactive plotter for families of curves on an emulated 16-colour PC screen")

# pkg-config: the shared core; `pkg-config --static` adds what the static
# archive needs (muparser, libpng, zlib, libm, libdl).
set(PLOTERRA_PC_LIBS_PRIVATE "-lmuparser -lpng16 -lz -lm")
if(CMAKE_DL_LIBS)
  string(APPEND PLOTERRA_PC_LIBS_PRIVATE " -l${CMAKE_DL_LIBS}")
endif()
configure_file(cmake/ploterra_pc.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/ploterra_pc.cmake @ONLY)
install(SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/ploterra_pc.cmake COMPONENT development)

set(CPACK_PACKAGE_CONTACT "${PLOTERRA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${PLOTERRA_COMPONENTS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/deb_installed_size.cmake)
# Dependencies on other packages are read from the binaries
# (dpkg-shlibdeps), those between these packages from the components.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "../library/usr/${CMAKE_INSTALL_LIBDIR}")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_COMPONENT_WINDOW_DEPENDS library)
set(CPACK_COMPONENT_PROGRAM_DEPENDS library)
# Programs built against the core depend on this version or a later one.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The linker's cache through dpkg's trigger; the scripts that CPack would
# write call ldconfig directly, these say why they do nothing.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/triggers
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/postinst ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/postrm)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
install(FILES cmake/debian/libploterra0.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME libploterra0 COMPONENT library)

set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "ploterra-window (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "ploterra-window (= ${PROJECT_VERSION})")

set(PLOTERRA_ABOUT
  "Ploterra plots families of curves on a 640 x 480, 16-colour PC-style\n"
  "graphics screen. A calling program hands it a plot range, a linear or\n"
  "logarithmic scale for each axis and two callbacks; the user then builds\n"
  "the curves, puts scale markers and dotted grids, writes text, draws\n"
  "lines, saves and restores the screen and runs an analogue clock, all\n"
  "from a pull-down menu worked with function keys and the mouse. It runs\n"
  "in a window, or headless with scripted input and virtual time.\n")
string(CONCAT CPACK_DEBIAN_LIBRARY_DESCRIPTION
  "plotter for families of curves - shared library\n" ${PLOTERRA_ABOUT}
  ".\nThis package holds the shared library: the plotter, its renderer and\n"
  "devices, the headless machine and its PNG shots. It needs neither SDL2\n"
  "nor X11; the window comes with ploterra-window.")
string(CONCAT CPACK_DEBIAN_WINDOW_DESCRIPTION
  "plotter for families of curves - window module\n" ${PLOTERRA_ABOUT}
  ".\nThis package holds the window module (SDL2 and X11), which the\n"
  "library loads when a program opens its window.")
string(CONCAT CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "plotter for families of curves - development files\n" ${PLOTERRA_ABOUT}
  ".\nThis package holds the header, the static library, the CMake package\n"
  "(find_package(ploterra)) and the pkg-config file.")
string(CONCAT CPACK_DEBIAN_PROGRAM_DESCRIPTION
  "plotter for families of curves - demonstration\n" ${PLOTERRA_ABOUT}
  ".\nThis package holds the demonstration program, with six built-in curve\n"
  "families, and its manual page.")
include(CPack)
