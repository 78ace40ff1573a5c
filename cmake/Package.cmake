# What an installation holds beside the programs (the examples, the page, the metadata of the
# software centre, the Debian documents), and the Debian package made of it with CPack.
include(GNUInstallDirs)

# The example grammars, which the study window's Examples menu opens when installed.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane/examples
        FILES_MATCHING PATTERN "*.txt")

# The page, one self-contained file, when it has been built (scripts/dev.sh web) and named here.
set(ORVANE_WEB_PAGE "" CACHE FILEPATH "The page orvane.html to install under share/orvane/web")
if(ORVANE_WEB_PAGE)
  install(FILES ${ORVANE_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane/web)
endif()

# The software centre's entry, dated and versioned from the project.
set(ORVANE_APP_ID io.orvane.orvane)
configure_file(${PROJECT_SOURCE_DIR}/packaging/orvane.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ORVANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian's documents of a package: its copyright and its changelog, compressed without a time.
execute_process(COMMAND date -u -R -d ${ORVANE_RELEASE_DATE}
                OUTPUT_VARIABLE orvane_changelog_date OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nf -k changelog
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Package changelog")
add_custom_target(orvane_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvane developers")
set(CPACK_PACKAGE_CONTACT "The Orvane developers <developers@orvane.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "study tool for table-driven LL(1) parsing")
set(CPACK_PACKAGE_DESCRIPTION
    "A student types a grammar and a program, presses one button, and sees the
parse table cell by cell, and the parse tree of the program in two bracket
notations, or the parse error. A study window shows the FIRST and FOLLOW sets,
the table with the reason of every claim, a check of the grammar in plain
words, the driver's steps and the tree as the student types; orvane-cli gives
the same views on the command line, and a page does it in a browser. In
Japanese and English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps; Qt's platform plugins are loaded at
# run time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(ORVANE_BUILD_APP)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  # The window's captions are Japanese; Qt's own dialogs speak Japanese with its translations.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-ipafont-gothic, qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
include(CPack)
