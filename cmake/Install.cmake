# What `cmake --install` puts where, besides the executables and libraries their own folders
# install: udev rule, desktop entry, icons, AppStream metainfo, profile MIME type, manual pages,
# shell completion.
set(QV_HOMEPAGE "https://qvconfig.example.org" CACHE STRING "Project home page in the metainfo")
set(QV_SCREENSHOT_URL "${QV_HOMEPAGE}/screenshots" CACHE STRING
  "Where the metainfo's screenshots (docs/screenshots) are published")
set(QV_LICENSE_SPDX "LicenseRef-proprietary")
string(TIMESTAMP QV_RELEASE_DATE "%Y-%m-%d" UTC)

# The udev rule: udev reads only its own folder (pkg-config udev's udevdir), so a system prefix
# installs there. Any other prefix (a scratch install, a staging tree) keeps it under lib/udev
# in the prefix, and never touches the system. Decided at install time, as --prefix may change.
pkg_get_variable(QV_UDEVDIR udev udevdir)
set(rules ${QV_GENERATED_PACKAGING}/70-39qv-keyboard.rules)
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/?$\" AND NOT \"${QV_UDEVDIR}\" STREQUAL \"\")
    set(qv_rules_dir \"${QV_UDEVDIR}/rules.d\")
  else()
    set(qv_rules_dir \"\${CMAKE_INSTALL_PREFIX}/lib/udev/rules.d\")
  endif()
  file(INSTALL DESTINATION \"\${qv_rules_dir}\" TYPE FILE FILES \"${rules}\")
")

install(FILES packaging/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${QV_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${QV_APP_ID}.xml)
# The metainfo's model names and modaliases come from cmake/ModelFiles.cmake.
configure_file(packaging/${QV_APP_ID}.metainfo.xml.in ${QV_GENERATED_PACKAGING}/${QV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${QV_GENERATED_PACKAGING}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QV_GENERATED_PACKAGING}/completion/qvctl DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Icons: the artwork generator paints the program icon at the sizes the desktops use.
if(TARGET res)
  foreach(size 48 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/res/art/icon-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${QV_APP_ID}.png)
  endforeach()
endif()

# Manual pages from the programs' own --help, so they never disagree with it (help2man runs the
# program through the shell: the quotes keep the parentheses of its name). Sanitized builds
# skip them: running their binaries at build time would report the sanitizers' findings.
find_program(HELP2MAN help2man)
if(HELP2MAN AND NOT QV_SANITIZE)
  set(man_dir ${CMAKE_BINARY_DIR}/man)
  set(man_pages)
  macro(qv_man_page target file section name)
    add_custom_command(OUTPUT ${man_dir}/${file}.${section}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
        ${HELP2MAN} --no-info --section=${section} "--version-string=${file} ${PROJECT_VERSION}"
        --name=${name} --output=${man_dir}/${file}.${section} "'$<TARGET_FILE:${target}>'"
      COMMAND gzip -9nf ${man_dir}/${file}.${section}
      DEPENDS ${target}
      VERBATIM)
    list(APPEND man_pages ${man_dir}/${file}.${section}.gz)
    install(FILES ${man_dir}/${file}.${section}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endmacro()
  if(TARGET qvctl)
    qv_man_page(qvctl qvctl 1 "configure 39QV keyboards from the command line")
  endif()
  if(TARGET app)
    qv_man_page(app "39QV(XRGB)Ble" 1 "configure the keys, layers and backlight of 39QV keyboards")
  endif()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
elseif(NOT QV_SANITIZE)
  message(STATUS "help2man not found: no manual pages (scripts/install-deps.sh installs it)")
endif()
