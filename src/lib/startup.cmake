# quillmore_lib: the desktop start-up (run, setup_app), the menu bar and its events, and
# the build-time configuration that hosts the page. The page files themselves come from the
# packed page that each executable links (see quillmore_pack_assets).
if(NOT QUILLMORE_BUILD_APP)
  return()
endif()
if(NOT TARGET quillmore_dispatch)
  message(STATUS "quillmore_lib is not built: the command dispatcher is missing")
  return()
endif()

option(QUILLMORE_DEV_SERVER "Load the page from the Vite server on 127.0.0.1:5173" OFF)

set(QUILLMORE_ICON_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/app_icon_rgba.cc)
set(QUILLMORE_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor CACHE INTERNAL "")
set(QUILLMORE_ICON_FILES)
foreach(size 32 128 256 512)
  list(APPEND QUILLMORE_ICON_FILES ${QUILLMORE_ICON_DIR}/${size}x${size}/apps/com.quillmore.png)
endforeach()
add_custom_command(
  OUTPUT ${QUILLMORE_ICON_SOURCE} ${QUILLMORE_ICON_FILES}
  COMMAND $<TARGET_FILE:make_icon> ${QUILLMORE_ICON_SOURCE} lib APP_ICON_RGBA
          ${QUILLMORE_ICON_DIR} 32 128 256 512
  DEPENDS make_icon
  COMMENT "Drawing the application icon"
  VERBATIM)

add_library(quillmore_lib STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/app_config.cc
  ${CMAKE_CURRENT_SOURCE_DIR}/app_menu.cc
  ${CMAKE_CURRENT_SOURCE_DIR}/menu_events.cc
  ${CMAKE_CURRENT_SOURCE_DIR}/run.cc
  ${CMAKE_CURRENT_SOURCE_DIR}/setup_app.cc
  ${QUILLMORE_ICON_SOURCE})
target_include_directories(quillmore_lib PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quillmore_lib PUBLIC quillmore_shell quillmore_dispatch quillmore_db)
if(QUILLMORE_DEV_SERVER)
  target_compile_definitions(quillmore_lib PRIVATE QUILLMORE_DEV_SERVER)
endif()
