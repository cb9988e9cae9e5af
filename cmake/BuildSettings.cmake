# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The settings of a build that the program and its packaging share, all in one place: the
# desktop application id and the author's contact details. The program reads them from one
# configured header, ui/build_settings.h; packaging/ reads the same variables.
#
# The defaults are placeholders: reserved example domains and fictitious numbers. Keep quotes
# and backslashes out of the values: they become C++ string literals.

# The desktop application id of the menu entry, the icons and the metainfo; the program tells
# it to the desktop too. A reverse-DNS id under a domain reserved for examples, so it can
# belong to no real vendor.
set(TESSAVAR_APP_ID "org.example.tessavar" CACHE STRING "Desktop application id")

# The author's contact details shown in the contact box and written into the status line.
set(TESSAVAR_CONTACT_NAME "Иванов Иван Иванович" CACHE STRING "Author's full name")
set(TESSAVAR_CONTACT_PLACE "Россия, г. Энск" CACHE STRING "Author's country and city")
set(TESSAVAR_CONTACT_EMAIL "author@example.org" CACHE STRING "Contact e-mail address")
set(TESSAVAR_CONTACT_WEB "www.example.org" CACHE STRING "Contact web address")
set(TESSAVAR_CONTACT_PHONE "(000) 555-01-23" CACHE STRING "Telephone/fax number")
set(TESSAVAR_CONTACT_MOBILE "+0 (000) 555-01-24" CACHE STRING "Mobile telephone number")

# The project's pages, under the contact web address unless set apart.
set(TESSAVAR_HOMEPAGE "https://${TESSAVAR_CONTACT_WEB}/" CACHE STRING "Project web page")
# AppStream requires a screenshot by URL; docs/screenshot.png is the file to publish there.
set(TESSAVAR_SCREENSHOT_URL "https://${TESSAVAR_CONTACT_WEB}/tessavar/screenshot.png"
    CACHE STRING "Where docs/screenshot.png is published")

# Included as "ui/build_settings.h" from this directory.
set(TESSAVAR_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/ui/build_settings.h.in
               ${TESSAVAR_GENERATED_INCLUDE_DIR}/ui/build_settings.h @ONLY)
