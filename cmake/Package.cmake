# The Debian package: `cpack -G DEB` in a build folder. Installs under /usr; the dependencies
# come from dpkg-shlibdeps; the maintainer scripts reload the udev rules.
set(CPACK_PACKAGE_NAME ${QV_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The qvconfig developers")
set(CPACK_PACKAGE_CONTACT "The qvconfig developers <maintainers@qvconfig.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator for 39QV programmable keyboards")
set(CPACK_PACKAGE_DESCRIPTION
  "Configuration software for the 39QV family of programmable 66-key USB
keyboards (39QV(XRGB)Ble, 39QV(S)Ble and 39QV(S)): the keys on three Fn
layers, macros, the per-key backlight, the press counters, profile files
and firmware updates, from a window or from the command-line companion qvctl.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The private libraries live in the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/bin")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${PROJECT_SOURCE_DIR}/packaging/debian/postinst;${PROJECT_SOURCE_DIR}/packaging/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

# Licence and changelog where Debian keeps them: /usr/share/doc/<package>/.
set(deb_doc ${CMAKE_BINARY_DIR}/packaging/doc)
file(MAKE_DIRECTORY ${deb_doc})
add_custom_command(OUTPUT ${deb_doc}/changelog.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${deb_doc}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
add_custom_target(debian_changelog ALL DEPENDS ${deb_doc}/changelog.gz)
install(FILES packaging/debian/copyright ${deb_doc}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${QV_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
include(CPack)
