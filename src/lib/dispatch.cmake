# The command dispatcher and its argument extraction; free of any window toolkit so the
# desktop shell, quillmore-invoke and quillmore-http all link the same code.
add_library(quillmore_dispatch STATIC
  ${CMAKE_CURRENT_LIST_DIR}/argument_reader.cc
  ${CMAKE_CURRENT_LIST_DIR}/dispatch_command.cc)
target_include_directories(quillmore_dispatch PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quillmore_dispatch PUBLIC quillmore_commands quillmore_models quillmore_db
                                                quillmore_text
                                                nlohmann_json::nlohmann_json)
