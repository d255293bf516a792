# What `cmake --install` puts in place, and the .deb of `cpack -G DEB`: the
# shared core (and its static archive), the window module beside it, the
# public header, the CMake package (ploterra::ploterra, ploterra::window),
# ploterra.pc, the demonstration and its man page.
include(CMakePackageConfigHelpers)

set(PLOTERRA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ploterra)

install(TARGETS ploterra_lib EXPORT ploterraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development)
install(TARGETS ploterra_static
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
if(PLOTERRA_HAVE_WINDOW)
  install(TARGETS ploterra_window EXPORT ploterraTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime)
endif()
install(DIRECTORY include/ploterra DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(TARGETS ploterra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES docs/ploterra.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)

install(EXPORT ploterraTargets NAMESPACE ploterra:: DESTINATION ${PLOTERRA_CMAKE_DIR}
  COMPONENT development)
configure_package_config_file(cmake/ploterraConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ploterraConfig.cmake INSTALL_DESTINATION ${PLOTERRA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ploterraConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ploterraConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/ploterraConfigVersion.cmake
  DESTINATION ${PLOTERRA_CMAKE_DIR} COMPONENT development)

# pkg-config: the shared core by default; `pkg-config --static` adds what the
# static archive needs.
set(PLOTERRA_PC_LIBS_PRIVATE "-lmuparser -lpng16 -lz -lm")
if(CMAKE_DL_LIBS)
  string(APPEND PLOTERRA_PC_LIBS_PRIVATE " -l${CMAKE_DL_LIBS}")
endif()
# The prefix relative to the file itself, so that the tree works wherever it
# is installed (cmake --install --prefix, a package).
file(RELATIVE_PATH PLOTERRA_PC_TO_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
configure_file(cmake/ploterra.pc.in ${CMAKE_CURRENT_BINARY_DIR}/ploterra.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ploterra.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

set(CPACK_PACKAGE_NAME ploterra)
set(CPACK_PACKAGE_VENDOR "the Ploterra developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Interactive plotter for families of curves on an emulated 16-colour PC screen")
set(CPACK_PACKAGE_CONTACT "the Ploterra developers <ploterra@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The package's dependencies are read from the libraries and the program it
# holds (dpkg-shlibdeps), SDL2 and X11 through the window module.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
