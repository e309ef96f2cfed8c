# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: cpack -G DEB in a build folder (see the README). It holds the two
# programs, the desktop entry, the icon, the AppStream metainfo, the man pages, and what a
# Debian package carries besides (copyright, changelog), gzipped as Debian wants them.
set(package_share ${CMAKE_INSTALL_DATADIR})

# Man pages and the changelog go in compressed, without a time stamp in the gzip header.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(source docs/man/velunor.1 docs/man/velunor-render.1 tools/debian/changelog)
    get_filename_component(name ${source} NAME)
    set(target ${CMAKE_BINARY_DIR}/package/${name}.gz)
    add_custom_command(OUTPUT ${target}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
                       COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/${source} > ${target}
                       DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND compressed ${target})
endforeach()
add_custom_target(package_files ALL DEPENDS ${compressed})

install(FILES ${CMAKE_BINARY_DIR}/package/velunor.1.gz ${CMAKE_BINARY_DIR}/package/velunor-render.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/app/velunor.metainfo.xml DESTINATION ${package_share}/metainfo
        RENAME org.velunor.Velunor.metainfo.xml)
install(FILES ${PROJECT_SOURCE_DIR}/tools/debian/copyright DESTINATION ${package_share}/doc/velunor)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz DESTINATION ${package_share}/doc/velunor)

set(CPACK_PACKAGE_NAME velunor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Velunor project <maintainers@velunor.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture laid onto the Riemann sphere, for maths teaching")
# (CPack sets each line of the long description off by a space: the lines carry none of their
# own, so that apt wraps them as a paragraph.)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velunor shows a picture beside what it looks like laid onto the Riemann
sphere by inverse stereographic projection. The sphere can be turned, lifted
and slid, with the Moebius transformation each motion makes shown live;
grids, the poles and a probe link the picture and the sphere point by point.
velunor-render writes such views, and frames of motions, to image files.
The program speaks German.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-image-formats-plugins")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
