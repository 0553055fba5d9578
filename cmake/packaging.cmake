# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in a build folder makes a Debian package of what `cmake --install` installs.
# Its dependencies on shared libraries come from dpkg-shlibdeps; what no library links is named
# here: the fonts the windows are drawn in, Qt's Czech translation and Qt's SVG plugins, which
# draw the pictures and icons.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamvero)
set(CPACK_PACKAGE_VENDOR "Tamvero")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of a household's collections, in Czech")
set(CPACK_PACKAGE_DESCRIPTION
  "Tamvero keeps books in five named sections, video cassettes, audio cassettes, CDs,\n"
  "diskettes, a register of loans that watches their return dates and a notebook, each\n"
  "catalogue a file of fixed-length records in one folder.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tamvero developers")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAMVERO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation, libqt6svg6, qt6-translations-l10n")
include(CPack)
