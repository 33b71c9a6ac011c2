# Builds tools/embed and runs it over the web bundle (and the window icons) to generate the embedded tables:
# one compressed blob per table pulled in with .incbin, and an index of paths, content types and offsets.
add_executable(quillowmeade-embed
  "${REPO_ROOT}/tools/embed/main.cc"
  "${REPO_ROOT}/tools/embed/table_writer.cc"
  src/lib/content_type.cc)
target_include_directories(quillowmeade-embed PRIVATE src "${REPO_ROOT}/tools/embed")
target_link_libraries(quillowmeade-embed PRIVATE PkgConfig::BROTLI Threads::Threads)

set(QUILLOWMEADE_EMBED_SOURCES "")
set(embed_cache "${CMAKE_CURRENT_BINARY_DIR}/embed-cache")

# embed_table(<name> <folder>) generates qm::embedded_<name>() from every file below <folder>.
function(embed_table name folder)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${folder} does not exist; build the web bundle first (make web)")
  endif()
  # CONFIGURE_DEPENDS re-globs on every build, so added or renamed bundle files regenerate the table.
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${folder}/*")
  set(out "${QUILLOWMEADE_GENERATED_DIR}/embed_${name}")
  add_custom_command(
    OUTPUT "${out}/stamp"
    BYPRODUCTS "${out}/index.cc" "${out}/blob.S" "${out}/blob.bin"
    COMMAND quillowmeade-embed --name "${name}" --input "${folder}" --output "${out}" --cache "${embed_cache}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${out}/stamp"
    DEPENDS quillowmeade-embed ${files}
    COMMENT "Embedding ${name} (${folder})"
    VERBATIM)
  set_source_files_properties("${out}/blob.S" PROPERTIES OBJECT_DEPENDS "${out}/blob.bin")
  # The stamp in the sources attaches the command to the bundle; the byproducts are restat, so
  # unchanged tables compile nothing.
  set(QUILLOWMEADE_EMBED_SOURCES ${QUILLOWMEADE_EMBED_SOURCES} "${out}/stamp" "${out}/index.cc" "${out}/blob.S"
      PARENT_SCOPE)
endfunction()

embed_table(web "${QUILLOWMEADE_WEB_DIR}")
embed_table(icons "${CMAKE_CURRENT_SOURCE_DIR}/icons")
