# embed_files(TARGET name NAMESPACE ns SYMBOL sym FILES f1 f2 ...)
# Generates a C++ source at build time holding each file's name and bytes, in the given order,
# as `extern const std::array<EmbeddedFile, N> ns::sym`. Regenerated whenever a file changes.
set(QUILLMORE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_files_run.cmake)

function(embed_files)
  cmake_parse_arguments(EMBED "" "TARGET;NAMESPACE;SYMBOL;HEADER" "FILES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${EMBED_TARGET}.cc)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNAMESPACE=${EMBED_NAMESPACE} -DSYMBOL=${EMBED_SYMBOL}
            -DHEADER=${EMBED_HEADER} "-DFILES=${EMBED_FILES}" -P ${QUILLMORE_EMBED_SCRIPT}
    DEPENDS ${EMBED_FILES} ${QUILLMORE_EMBED_SCRIPT}
    COMMENT "Embedding ${EMBED_SYMBOL}"
    VERBATIM)
  add_library(${EMBED_TARGET} OBJECT ${out})
endfunction()
