# Names and folders the installed program is found by. The two libraries are private to the
# program: they go to a folder of their own under the library folder, which the executables
# reach through RUNPATH relative to themselves, so any prefix works.
include(GNUInstallDirs)
set(QV_PACKAGE_NAME "39qv-keyboard")
set(QV_APP_ID "org.qvconfig.Configurator")
set(QV_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/${QV_PACKAGE_NAME}")
set(QV_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/${QV_PACKAGE_NAME}")
file(RELATIVE_PATH QV_LIBDIR_FROM_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_PREFIX}/${QV_PRIVATE_LIBDIR}")
file(RELATIVE_PATH QV_DATADIR_FROM_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_PREFIX}/${QV_DATA_SUBDIR}")

set(CMAKE_BUILD_RPATH "$ORIGIN")
set(CMAKE_INSTALL_RPATH "$ORIGIN/${QV_LIBDIR_FROM_BINDIR}")
