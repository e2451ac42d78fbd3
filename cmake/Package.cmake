# The Debian package (cpack -G DEB). dpkg-shlibdeps finds the libraries the
# programs are linked with; the ones they load at run time with dlopen are
# named here by hand, since no linker records them. Curses is linked into
# the programs; the terminal descriptions it reads come with ncurses-base,
# which every Debian system has.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillvane)
set(CPACK_PACKAGE_VENDOR "Quillvane")
set(CPACK_PACKAGE_CONTACT "Quillvane developers <quillvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hypertext documents in the terminal: a reader and an authoring program")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillvane ties link words of a plain text to other lines, to pictures and to programs. qvview reads a document, qvgen makes and checks its links.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded at run time: libchafa.so.0 draws the pictures, libpng16.so.16 and
# libjpeg.so.62 decode PNG and JPEG pictures.
set(QV_RUNTIME_PACKAGES "libchafa0, libpng16-16, libjpeg62-turbo")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${QV_RUNTIME_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "man-db")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client | lpr")
include(CPack)
