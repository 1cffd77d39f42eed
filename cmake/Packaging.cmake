# `cpack -G DEB` in the build folder: a Debian package of the installed layout. Its dependencies
# are those dpkg-shlibdeps finds for the two programs (Qt 6, QScintilla, the C++ runtime), plus
# the platform plugin Qt loads at run time, which no program links.
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "Quillmark")
set(CPACK_PACKAGE_CONTACT "Quillmark developers <quillmark@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for Duke Nukem 3D CON scripts")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Quillmark edits the CON scripts of Duke Nukem 3D in tabs, coloured from a language "
       "definition, with the script's actors, states and events in a side tree. qmtool reads "
       "definitions, settings files and scripts on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
