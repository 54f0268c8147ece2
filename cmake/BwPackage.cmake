# Installing like a desktop program: `cmake --install` puts both programs, the help
# documents, the desktop entry, the icon (the rosette, drawn as SVG and rendered to the
# sizes of the hicolor theme) and the AppStream metadata under the prefix; `cpack -G DEB`
# makes the Debian package brindlewick from the same rules (scripts/package does both
# and checks the result). Rendering the icon needs rsvg-convert (librsvg2-bin) at
# install time only.
include(GNUInstallDirs)
set(BW_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/brindlewick)

set(BW_APP_ID org.brindlewick.Manager)
set(BW_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(BW_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
configure_file(${BW_PACKAGING}/${BW_APP_ID}.metainfo.xml ${BW_PACKAGING_OUT}/${BW_APP_ID}.metainfo.xml @ONLY)
configure_file(${BW_PACKAGING}/changelog ${BW_PACKAGING_OUT}/changelog @ONLY)

install(TARGETS brindlewick-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET brindlewick)
  install(TARGETS brindlewick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brindlewick/help)
install(FILES ${BW_PACKAGING}/${BW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BW_PACKAGING_OUT}/${BW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BW_PACKAGING}/${BW_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${BW_PACKAGING}/copyright DESTINATION ${BW_DOCDIR})

# Made at install time: the icon sizes, and the changelog and manual pages compressed
# the way Debian wants them (gzip -9n: no name, no time stamp).
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  find_program(RSVG rsvg-convert REQUIRED)
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(dir \"\${root}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}x\${size}/apps\")
    file(MAKE_DIRECTORY \"\${dir}\")
    execute_process(COMMAND \${RSVG} -w \${size} -h \${size} -o \"\${dir}/${BW_APP_ID}.png\"
                            \"${BW_PACKAGING}/${BW_APP_ID}.svg\" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  function(bw_gzip source target)
    get_filename_component(dir \"\${target}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${dir}\")
    execute_process(COMMAND gzip -9n -c \"\${source}\" OUTPUT_FILE \"\${target}\" COMMAND_ERROR_IS_FATAL ANY)
  endfunction()
  bw_gzip(\"${BW_PACKAGING_OUT}/changelog\" \"\${root}/${BW_DOCDIR}/changelog.gz\")
  bw_gzip(\"${BW_PACKAGING}/brindlewick.1\" \"\${root}/${CMAKE_INSTALL_MANDIR}/man1/brindlewick.1.gz\")
  bw_gzip(\"${BW_PACKAGING}/brindlewick-cli.1\" \"\${root}/${CMAKE_INSTALL_MANDIR}/man1/brindlewick-cli.1.gz\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlewick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brindlewick Manager developers")
set(CPACK_PACKAGE_CONTACT "Brindlewick Developer <dev@brindlewick.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run the paperwork of a dog club's shows")
# CPack writes the summary as the first line and indents the rest itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Brindlewick Manager is the desk of a dog club's show secretary:
classes, judges, entries, exhibit numbers and class counts, and the
printed catalogue, award cards, exhibitor slips, entry confirmations,
exhibitor index, lists and labels. A dog master file, a mailing list
per club and a register of judges are kept across shows, and a show
can be carried to another computer on a USB stick.

All data lives in dBase tables (.dbf with .mdx indexes) and one INI
file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system plugins, the fonts every printout is measured in, and the mail
# hand-off are not libraries the programs link to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fontconfig, fonts-liberation, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)
