# The Qt window: the static library tessavar_window (everything of the main window, linked by the
# program and by the window tests) and the program tessavar, which holds only main().
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Svg)
qt_standard_project_setup()

# The author's contact details shown in the contact box and written into the status line.
# Settings of the build; the defaults are placeholders (reserved example domains, fictitious
# numbers). Keep quotes and backslashes out of the values: they become C++ string literals.
set(TESSAVAR_CONTACT_NAME "Иванов Иван Иванович" CACHE STRING "Author's full name")
set(TESSAVAR_CONTACT_PLACE "Россия, г. Энск" CACHE STRING "Author's country and city")
set(TESSAVAR_CONTACT_EMAIL "author@example.org" CACHE STRING "Contact e-mail address")
set(TESSAVAR_CONTACT_WEB "www.example.org" CACHE STRING "Contact web address")
set(TESSAVAR_CONTACT_PHONE "(000) 555-01-23" CACHE STRING "Telephone/fax number")
set(TESSAVAR_CONTACT_MOBILE "+0 (000) 555-01-24" CACHE STRING "Mobile telephone number")
configure_file(contact_details.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/contact_details.h
               @ONLY)

# Qt 6.4 knows QT_DISABLE_DEPRECATED_BEFORE; later versions read QT_DISABLE_DEPRECATED_UP_TO and
# QT_NO_CONTEXTLESS_CONNECT. Every connect here has a context object either way.
set(tessavar_qt_definitions
  QT_NO_CONTEXTLESS_CONNECT
  QT_DISABLE_DEPRECATED_UP_TO=0x060400
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
)

qt_add_library(tessavar_window STATIC
  accessible_names.cpp
  application.cpp
  art_resources.cpp
  clickable_label.cpp
  decimal_separator.cpp
  default_button_filter.cpp
  error_box.cpp
  frame_centring.cpp
  radio_tab_stop.cpp
  Tessavar_V10.cpp
  toolkit_translation.cpp
  window_controls.cpp
  window_handlers.cpp
  window_layout.cpp
  window_style.cpp
  art/art.qrc
)
add_library(tessavar::window ALIAS tessavar_window)
set_target_properties(tessavar_window PROPERTIES AUTORCC ON)
target_include_directories(tessavar_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                                                  ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_compile_definitions(tessavar_window PUBLIC ${tessavar_qt_definitions})
set_source_files_properties(application.cpp PROPERTIES
                            COMPILE_DEFINITIONS "TESSAVAR_APP_ID=\"${TESSAVAR_APP_ID}\"")
# The window's public headers name Qt widget classes, so whoever links the window links Qt
# Widgets too; the SVG renderer stays inside.
target_link_libraries(tessavar_window
  PUBLIC Qt6::Widgets tessavar::calc tessavar::text tessavar::commands
  PRIVATE Qt6::Svg
)

qt_add_executable(tessavar Tessavar_V10_Project.cpp)
target_link_libraries(tessavar PRIVATE tessavar::window Qt6::Widgets)
# The program links system libraries only: no $ORIGIN search path (the default of
# qt_standard_project_setup) that would let a stray library beside it take their place.
set_target_properties(tessavar PROPERTIES INSTALL_RPATH "")
install(TARGETS tessavar RUNTIME DESTINATION bin)
