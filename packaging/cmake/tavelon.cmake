# The program: executable, desktop entry, icons, AppStream metadata, manual page.
set(TAVELON_BINARY "${CMAKE_SOURCE_DIR}/../build/tavelon" CACHE FILEPATH "the built program (make build)")
set(TAVELON_ICON_DIR "" CACHE PATH "128x128.png, 256x256.png and scalable.svg of the application icon")
set(TAVELON_APP_ID "app.sarivet.tavelon" CACHE STRING "the program's application identifier (as built)")
set(here "${CMAKE_SOURCE_DIR}/tavelon")

install_stripped_program("${TAVELON_BINARY}" usr/bin)

configure_file("${here}/tavelon.desktop.in" "${STAGE}/${TAVELON_APP_ID}.desktop" @ONLY)
install(FILES "${STAGE}/${TAVELON_APP_ID}.desktop" DESTINATION usr/share/applications)
commit_date(RELEASE_DATE "%cs")
configure_file("${here}/tavelon.metainfo.xml.in" "${STAGE}/${TAVELON_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${STAGE}/${TAVELON_APP_ID}.metainfo.xml" DESTINATION usr/share/metainfo)

foreach(icon IN ITEMS 128x128.png 256x256.png scalable.svg)
  if(NOT EXISTS "${TAVELON_ICON_DIR}/${icon}")
    message(FATAL_ERROR "icon ${TAVELON_ICON_DIR}/${icon} is missing (packaging/write-icons.mjs makes them)")
  endif()
  string(REGEX REPLACE "\\.[a-z]+$" "" size "${icon}")
  get_filename_component(ext "${icon}" LAST_EXT)
  install(FILES "${TAVELON_ICON_DIR}/${icon}" DESTINATION "usr/share/icons/hicolor/${size}/apps"
          RENAME "${TAVELON_APP_ID}${ext}")
endforeach()

install_manual_page("${here}/tavelon.1" 1)
install(FILES "${here}/copyright" DESTINATION usr/share/doc/tavelon)
install_changelog(tavelon "Debian package of Tavelon ${PROJECT_VERSION}.")

set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries come from dpkg-shlibdeps; these are what the program needs
# besides them: Tesseract's Thai and English trained data for reading slips,
# the Thai dictionary that puts right words misread by one look-alike letter,
# and the fonts the interface falls back on (Thai text in the window's own
# dialogs, the buttons' colour emoji, full-width signs, monospace fields).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "tesseract-ocr-tha, tesseract-ocr-eng, libthai-data, fonts-thai-tlwg, fonts-noto-color-emoji, fonts-droid-fallback, fonts-dejavu-core")
# xdg-utils opens folders and web addresses where GIO cannot; Xvfb gives
# `tavelon batch` a display when it runs without one (cron).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xvfb, xauth")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer of Thai lottery guidance sheets for tip sellers")
# CPack takes the synopsis from the summary and this as the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tavelon designs guidance sheets (ใบแนวทาง): square or portrait pictures with a
lottery's name, a Thai or Lao date, featured digits, two- and three-digit
numbers and animal sets, in Thai display fonts over a background. Around the
designer it keeps templates, makes one sheet per lottery into a dated folder,
sends sheets to LINE groups on a weekly schedule, shows customer chats, checks
payment slips with offline text recognition, and keeps simple books.
.
Everything it needs to start is inside the program or in the packages it
depends on; the user's data stays under the XDG data folder.")
